#pragma once
// What the renderer draws, as components: meshes with materials, character figures,
// beams, particle effects, 3D text and the detection ring. Their state is real in
// headless runs too; a renderer only reads it.

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/world.h"
#include "engine/render/particle_effect.h"

namespace qs {

// A shared material: every renderer that names it shows its colour, so tinting it
// tints them all.
struct Material {
    std::string name;
    Color color{1, 1, 1, 1};
    std::string texture;  ///< generated texture by name ("checker", "stripes", "beam"); empty: none
    float scroll = 0;     ///< texture offset along u, for beams
};

class MaterialLibrary {
public:
    // The material of that name, made white on first use.
    Material& get(const std::string& name);
    const Material* find(const std::string& name) const;
    // The library of a world (made on first use and kept as a service).
    static MaterialLibrary& of(World& world);

private:
    std::unordered_map<std::string, std::unique_ptr<Material>> materials_;
};

// A material named in data: { name = "Level" color = "#aabbcc" } or just "Level".
struct MaterialRef {
    std::string name;
};

template <>
struct FieldTraits<MaterialRef> {
    static bool read(const Value& v, MaterialRef& out, Fields& f) { return FieldTraits<std::string>::read(v, out.name, f); }
    static void write(Value& v, const MaterialRef& in, Fields& f) { FieldTraits<std::string>::write(v, in.name, f); }
};

enum class MeshShape { box, sphere, capsule, cylinder, cone, plane };

class MeshRenderer : public Component {
    QS_COMPONENT(MeshRenderer)
public:
    MeshShape mesh = MeshShape::box;
    Vec3 size{1, 1, 1};     ///< Mesh extent before the object's scale. [Unit: m]
    Vec3 offset;            ///< Mesh centre in the object's frame. [Unit: m]
    MaterialRef material;   ///< Shared material; empty: own colour only.
    Color color{1, 1, 1, 1};
    bool own_color = false; ///< The renderer's own colour overrides the material's.
    bool cast_shadows = true;

    void fields(Fields& f) override;
    // The colour it shows now.
    Color shown_color() const;
    // Gives this renderer its own colour (as a material instance would).
    void set_color(Color c) {
        color = c;
        own_color = true;
    }
};

// A character figure made of primitives: body, head and a marker on the side it faces.
class FigureRenderer : public Component {
    QS_COMPONENT(FigureRenderer)
public:
    Color body{0.2f, 0.5f, 0.9f, 1};
    Color head{0.95f, 0.8f, 0.65f, 1};
    Color marker{0.1f, 0.1f, 0.1f, 1};
    float height = 1.8f;  ///< [Unit: m]
    float radius = 0.3f;  ///< [Unit: m]
    void fields(Fields& f) override;
    // Skins change the material colour of the body.
    void set_body_color(Color c) { body = c; }
};

// A beam between points, drawn with a scrolling texture.
class LineRenderer : public Component {
    QS_COMPONENT(LineRenderer)
public:
    std::vector<Vec3> positions;  ///< World positions, or local when use_world_space is false.
    bool use_world_space = true;
    float width = 0.1f;            ///< [Unit: m]
    MaterialRef material;
    Color color{1, 0.1f, 0.1f, 1};
    float scroll_speed = 2;        ///< texture units per second
    float scroll = 0;              ///< current offset (state)

    void fields(Fields& f) override;
    void update() override;
    void set_position(std::size_t i, Vec3 p) {
        if (positions.size() <= i) positions.resize(i + 1);
        positions[i] = p;
    }
};

using render::ParticleKind;

// A particle effect: plays for its duration (looping ones until stopped). The
// simulation is the renderer's CPU particle effect, started from the preset of its
// kind and changed by the settings here; it runs in scaled time, so pausing freezes it.
class ParticleSystem : public Component {
    QS_COMPONENT(ParticleSystem)
public:
    ParticleKind kind = ParticleKind::burst;
    Color color{1, 0.6f, 0.1f, 1};
    float duration = 1;     ///< [Unit: s]
    bool loop = false;
    bool playOnAwake = true;
    int rate = 40;          ///< particles a second (bursts: all at once)
    float lifetime = 0.8f;  ///< of one particle [Unit: s]
    float speed = 2;        ///< [Unit: m/s]
    float size = 0.15f;     ///< at birth [Unit: m]

    void fields(Fields& f) override;
    void awake() override;
    void update() override;
    void Play();
    void Stop();
    bool isPlaying() const { return effect_.playing(); }
    const render::ParticleEffect& effect() const { return effect_; }

private:
    render::ParticleEffect effect_;
};

// Text standing in the level (countdown digits, marks over a guard's head).
class TextMesh : public Component {
    QS_COMPONENT(TextMesh)
public:
    std::string text;
    Color color{1, 1, 1, 1};
    float characterSize = 0.5f;  ///< height of a letter [Unit: m]
    void fields(Fields& f) override;
};

// A flat ring on the floor, e.g. the player's detection sphere at its radius.
class RingRenderer : public Component {
    QS_COMPONENT(RingRenderer)
public:
    float radius = 1;       ///< [Unit: m]
    float thickness = 0.06f;
    Color color{1, 1, 1, 0.5f};
    void fields(Fields& f) override;
};

void register_gfx_components();

}  // namespace qs
