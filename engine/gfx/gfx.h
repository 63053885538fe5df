#pragma once
// What the renderer draws, as components. Each is a Drawable (draw_system.h): it joins
// the world's draw system while enabled and active, and the app draws what the system
// holds. Their state is real in headless runs too; a renderer only reads it.
//
// The visuals, as a level or template places them (every field has a default):
//
//   MeshRenderer   { mesh = "box" size = (1, 2, 1) color = "#aabbcc" material = "Level" }
//       a shape (box, sphere, capsule, cylinder, cone, plane); a shared material tints
//       every renderer that names it. see_through = true (walls) draws it faded while it
//       stands between the camera and something the player must see; focus = true
//       (hazards, the exit's pad, switches) makes it such a thing.
//   FigureRenderer { body = "#2f6fd6" head = "#f2cfa8" skin = 2 }
//       a character from primitives; skin >= 0 takes one of the looks the program
//       installed (figure_skin.h). Poses come from topple (0 standing .. 1 lying) and lift (m),
//       which follow an Animator on the object unless pose_from_animator = false.
//       keep_visible (on by default) fades walls that hide it and shows its silhouette.
//   LineRenderer   { positions = [(0, 1, 0), (6, 1, 0)] width = 0.08 color = "#ff2020"
//                    texture = "beam" scroll_speed = 2 glow = false }
//       a camera-facing ribbon through its points, the texture scrolling along it;
//       focus = true (lasers) keeps it seen through walls.
//   TrailRenderer  { time = 0.6 width = 0.3 color = "#ffffff80" emitting = true }
//       a ribbon left behind a moving object, fading out over time seconds.
//   TextMesh       { text = "3" color = "#ffffff" characterSize = 0.6 offset = (0, 1.2, 0) }
//       text standing in the level, turned to the camera (billboard = false: fixed to the object).
//   HeadMark       { mark = "alert" height = 2.3 }
//       "!" (alert) or "?" (question) on a badge over a head; mark = "none" hides it.
//   RingRenderer   { radius = 1.5 color = "#ffffff55" }
//       a band on the floor; beside a SphereCollider it follows the sphere's radius.
//   ParticleSystem { kind = "fire" loop = true color = "#ff7a1a" }
//       burst, fire, bubbles, sparks or smoke, in scaled time.

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/world.h"
#include "engine/gfx/draw_system.h"
#include "engine/gfx/head_mark.h"
#include "engine/gfx/trail_renderer.h"
#include "engine/render/particle_effect.h"

namespace qs {

class Animator;
class SphereCollider;

// A shared material: every renderer that names it shows its colour, so tinting it
// tints them all.
struct Material {
    std::string name;
    Color color{1, 1, 1, 1};
    std::string texture;  ///< generated texture by name ("checker", "stripes", "beam"); empty: none
    float scroll = 0;     ///< texture offset along u, for beams
    float tiling = 1;     ///< texture repeats along u across the whole surface (a beam's length)
};

class MaterialLibrary {
public:
    // The material of that name, made white on first use.
    Material& get(const std::string& name);
    const Material* find(const std::string& name) const;
    // The library every world installs with its draw system.
    static MaterialLibrary& of(World& world);

private:
    std::unordered_map<std::string, std::unique_ptr<Material>> materials_;
};

// A material named in data: { name = "Level" color = "#aabbcc" } or just "Level".
struct MaterialRef {
    std::string name;
};

// The record form also defines the material in the world's library (its colour and
// texture), so a scene can bring the materials its code switches between.
template <>
struct FieldTraits<MaterialRef> {
    // A material by name, or a record that defines one.
    static constexpr FieldKind kind = FieldKind::text;
    static bool read(const Value& v, MaterialRef& out, Fields& f);
    static void write(Value& v, const MaterialRef& in, Fields& f) { FieldTraits<std::string>::write(v, in.name, f); }
};

enum class MeshShape { box, sphere, capsule, cylinder, cone, plane };

class MeshRenderer : public Drawable {
    QS_COMPONENT(MeshRenderer)
public:
    MeshShape mesh = MeshShape::box;
    Vec3 size{1, 1, 1};     ///< Mesh extent before the object's scale. [Unit: m]
    Vec3 offset;            ///< Mesh centre in the object's frame. [Unit: m]
    MaterialRef material;   ///< Shared material; empty: own colour only.
    Color color{1, 1, 1, 1};
    bool own_color = false; ///< The renderer's own colour overrides the material's.
    bool cast_shadows = true;
    bool see_through = false; ///< Drawn faded while it hides something the player must see (walls).
    bool focus = false;       ///< Something the player must see: walls that hide it fade.
    bool unlit = false;       ///< Shows its colour as is, unshaded: fire, glowing things.
    // A pattern in its colour, so that a thing reads by its look as well as its hue (a
    // hatched blast trap, a gridded live floor), whatever colours a player can tell apart.
    enum class Pattern { none, stripes, grid, checker };
    Pattern pattern = Pattern::none;
    float pattern_repeats = 1;  ///< Times the pattern repeats across each face. [Limit: > 0]

    void fields(Fields& f) override;
    void draw(render::DrawList& list) const override;
    // The colour it shows now.
    Color shown_color() const;
    // Gives this renderer its own colour (as a material instance would).
    void set_color(Color c) {
        color = c;
        own_color = true;
    }
};

// A character figure made of primitives: body, head and a marker on the side it faces.
class FigureRenderer : public Drawable {
    QS_COMPONENT(FigureRenderer)
public:
    Color body{0.2f, 0.5f, 0.9f, 1};
    Color head{0.95f, 0.8f, 0.65f, 1};
    Color marker{0.1f, 0.1f, 0.1f, 1};
    float height = 1.8f;  ///< [Unit: m]
    float radius = 0.3f;  ///< [Unit: m]
    int skin = -1;        ///< One of the looks in figure_skin.h; -1: the colours above.
    // A shared material whose texture patterns the body in place of the look's own, so
    // that every figure drawn with it changes with it; only its texture is taken.
    MaterialRef material;
    bool keep_visible = true;  ///< Walls that hide it fade; its silhouette shows through what still does.
    bool pose_from_animator = true;
    std::string dead_state = "Dead";  ///< Animator states that topple and bob the figure.
    std::string walk_state = "Walk";
    std::string run_state = "Run";
    std::string sleep_state = "Sleep";    ///< Lies curled on its side.
    std::string attack_state = "Attack";  ///< Lunges forward, again and again.
    // Worn without a skin, so that a kind of character (a guard's cap) reads from above.
    enum class Accessory : std::uint8_t { none, cap, crest, backpack, horns, halo };
    Accessory accessory = Accessory::none;
    Color accessory_color{0.1f, 0.1f, 0.1f, 1};
    float topple = 0;     ///< 0 standing .. 1 lying on its back (state)
    float lift = 0;       ///< Raised off its feet, e.g. by a step's bob. [Unit: m] (state)
    float lean = 0;       ///< Forward lean: running, lunging. [Unit: degrees] (state)
    float side = 0;       ///< 0 standing .. 1 lying on its side, asleep (state)

    void fields(Fields& f) override;
    void late_update() override;
    void draw(render::DrawList& list) const override;
    // Skins change the material colour of the body.
    void set_body_color(Color c) { body = c; }
    void set_skin(int index) { skin = index; }
    // Takes the pose from an animator's state (late_update does it each frame with the
    // animator on the object, while pose_from_animator is on).
    void pose_from(const Animator& animator);

private:
    // Looked up at the first frame: the animator comes with the figure's template.
    Ref<Animator> animator_;
    bool animator_found_ = false;
};

// A ribbon through points, drawn with a texture that scrolls along it (lasers, beams,
// ropes). Two points make a single beam from start to end.
class LineRenderer : public Drawable {
    QS_COMPONENT(LineRenderer)
public:
    std::vector<Vec3> positions;  ///< World positions, or local when use_world_space is false.
    bool use_world_space = true;
    float width = 0.1f;            ///< [Unit: m]
    MaterialRef material;          ///< When given: its colour, scroll and tiling instead of the line's own.
    Color color{1, 0.1f, 0.1f, 1};
    std::string texture = "beam";  ///< A generated texture by name ("beam", "stripes", ...); empty: plain.
    float repeat_length = 1;       ///< Length one texture repeat covers. [Unit: m]
    float scroll_speed = 2;        ///< texture units per second
    bool glow = false;             ///< Added light instead of paint: bright on dark floors.
    bool focus = false;            ///< A hazard the player must see: walls that hide it fade.
    float scroll = 0;              ///< current offset (state)

    void fields(Fields& f) override;
    void update() override;
    void draw(render::DrawList& list) const override;
    void set_position(std::size_t i, Vec3 p) {
        if (positions.size() <= i) positions.resize(i + 1);
        positions[i] = p;
    }
    // A single beam from start to end.
    void set_points(Vec3 start, Vec3 end) {
        set_position(0, start);
        set_position(1, end);
        positions.resize(2);
    }
};

using render::ParticleKind;

// A particle effect: plays for its duration (looping ones until stopped). The
// simulation is the renderer's CPU particle effect, started from the preset of its
// kind and changed by the settings here; it runs in scaled time, so pausing freezes it.
class ParticleSystem : public Drawable {
    QS_COMPONENT(ParticleSystem)
public:
    ParticleKind kind = ParticleKind::burst;
    Color color{1, 0.6f, 0.1f, 1};
    float duration = 1;     ///< [Unit: s]
    bool loop = false;
    bool playOnAwake = true;
    static constexpr int kMostRate = 2000;         ///< [Unit: particles/s]
    static constexpr double kMostLifetime = 30;    ///< [Unit: s]
    int rate = 40;          ///< particles a second (bursts: all at once) [Limit: 0..kMostRate]
    float lifetime = 0.8f;  ///< of one particle [Unit: s] [Limit: 0..kMostLifetime]
    float speed = 2;        ///< [Unit: m/s]
    float size = 0.15f;     ///< at birth [Unit: m]

    void fields(Fields& f) override;
    void awake() override;
    void update() override;
    void draw(render::DrawList& list) const override;
    void Play();
    void Stop();
    bool isPlaying() const { return effect_.playing(); }
    const render::ParticleEffect& effect() const { return effect_; }

private:
    render::ParticleEffect effect_;
};

// Text standing in the level, drawn with it (a bomb's countdown digits). Words a player
// reads go in a WorldLabel (engine/ui/world_label.h): crisp and a fixed size on any screen.
class TextMesh : public Drawable {
    QS_COMPONENT(TextMesh)
public:
    std::string text;
    Color color{1, 1, 1, 1};
    float characterSize = 0.5f;  ///< height of a letter [Unit: m]
    Vec3 offset;                 ///< Centre of the line from the object, in world axes. [Unit: m]
    bool billboard = true;       ///< Turned to the camera; otherwise in the object's XY plane, read from its +Z.
    void fields(Fields& f) override;
    void draw(render::DrawList& list) const override;
};

// A flat ring on the floor, e.g. the player's detection sphere at its radius.
class RingRenderer : public Drawable {
    QS_COMPONENT(RingRenderer)
public:
    float radius = 1;       ///< [Unit: m]
    float thickness = 0.06f;
    Color color{1, 1, 1, 0.5f};
    // Never drawn thinner on screen than this: a danger ring must read at the widest zoom.
    float min_width = 0;  ///< [Unit: dp]
    float fill = 0;       ///< Opacity of the disc inside, as a share of color's. [Limit: 0..1]
    void fields(Fields& f) override;
    void draw(render::DrawList& list) const override;

private:
    // The sphere volume beside it, looked up at the first draw.
    mutable Ref<SphereCollider> sphere_;
    mutable bool sphere_found_ = false;
};


}  // namespace qs
