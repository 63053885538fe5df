#pragma once
// One frame's worth of things to draw, filled by the engine from its renderer
// components and read by a RenderDevice. It knows nothing of scene objects. Clearing
// keeps the storage, so a level of steady size fills it without allocating.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/math.h"
#include "engine/render/mesh_shape.h"
#include "engine/render/texture_kind.h"

namespace qs::render {

enum class BlendMode : std::uint8_t { alpha, additive };

struct Material {
    colour tint{1, 1, 1, 1};  ///< Alpha below 1 draws the mesh blended, after the opaque ones.
    TextureId texture = 0;    ///< 0: colour only.
    vec2 texture_scale{1, 1}; ///< Repeats of the texture across the mesh's uv range.
    vec2 texture_offset{0, 0};
    bool unlit = false;       ///< Shows its colour as is: markers, glowing bits.
    bool cast_shadows = true;
    bool see_through = false; ///< Drawn faded while it stands between the camera and a focus point (walls).
    bool silhouette = false;  ///< A stand-in drawn only where something nearer hides it, flat and unlit,
                              ///< so a figure behind a wall still shows its outline.
};

struct MeshDraw {
    MeshShape shape = MeshShape::box;
    mat4 model;  ///< Places the unit shape in the world (see MeshShape for unit sizes).
    Material material;
};

// A beam between two points: a ribbon turned to face the camera, with a texture that
// scrolls along it.
struct BeamDraw {
    vec3 from, to;
    float width = 0.1f;         ///< [Unit: m] [Limit: > 0]
    colour tint{1, 0.15f, 0.1f, 1};
    TextureId texture = texture_id(TextureKind::beam);
    float scroll = 0;           ///< Texture offset along the beam. [Unit: texture repeats]
    float repeat_length = 1;    ///< World length one texture repeat covers. [Unit: m] [Limit: > 0]
    BlendMode blend = BlendMode::alpha;  ///< additive glows, but washes out on light floors
};

// One particle: a camera-facing square.
struct ParticleDraw {
    vec3 position;
    float size = 0.2f;  ///< Side of the square. [Unit: m]
    colour tint{1, 1, 1, 1};
    TextureId texture = texture_id(TextureKind::soft_dot);
    BlendMode blend = BlendMode::alpha;
};

struct TextDraw {
    vec3 position;              ///< Centre of the line.
    float height = 0.5f;        ///< Letter height. [Unit: m]
    colour tint{1, 1, 1, 1};
    bool billboard = true;      ///< Face the camera; otherwise lie in rotation's XY plane, read along its +Z.
    quat rotation;
    std::uint32_t text_begin = 0, text_size = 0;  ///< Filled by DrawList::add_text.
};

// A flat annulus on the floor: the player's detection sphere where it meets the ground.
struct RingDraw {
    vec3 centre;
    float radius = 1;        ///< Middle of the band. [Unit: m]
    float thickness = 0.06f; ///< Width of the band. [Unit: m]
    colour tint{1, 1, 1, 0.5f};
    // The band is never drawn thinner on screen than this, however far out the camera is
    // and however the floor is foreshortened (the view's shorter side taken as 360 dp,
    // as a phone's is); it widens inwards, so its outer edge stays where the volume ends.
    float min_width_dp = 0;  ///< [Unit: dp]
    float fill = 0;          ///< Opacity of the disc inside the band, as a share of tint's. [Limit: 0..1]
};

class DrawList {
public:
    // Room for a busy level's frame from the start: a list that grows mid-level (the
    // first big explosion) takes from the heap in the middle of play.
    DrawList();
    void clear();

    void add_mesh(MeshShape shape, const mat4& model, const Material& material) { meshes_.push_back({shape, model, material}); }
    void add_mesh(MeshShape shape, vec3 position, quat rotation, vec3 size, const Material& material) {
        meshes_.push_back({shape, trs(position, rotation, size), material});
    }
    void add_beam(const BeamDraw& b) { beams_.push_back(b); }
    void add_particle(const ParticleDraw& p) { particles_.push_back(p); }
    void add_text(std::string_view text, TextDraw t);
    void add_ring(const RingDraw& r) { rings_.push_back(r); }
    // A point the player must always see (on the player, a hazard, the exit): see-through
    // meshes that stand between it and the camera are drawn faded.
    void add_focus(vec3 point) { focus_.push_back(point); }

    std::span<const MeshDraw> meshes() const { return meshes_; }
    std::span<const BeamDraw> beams() const { return beams_; }
    std::span<const ParticleDraw> particles() const { return particles_; }
    std::span<const TextDraw> texts() const { return texts_; }
    std::span<const RingDraw> rings() const { return rings_; }
    std::span<const vec3> focus() const { return focus_; }
    // Entries moved in place, as blending two game frames' pictures does (draw_blend.h).
    std::span<MeshDraw> edit_meshes() { return meshes_; }
    std::span<BeamDraw> edit_beams() { return beams_; }
    std::span<TextDraw> edit_texts() { return texts_; }
    std::span<RingDraw> edit_rings() { return rings_; }
    std::string_view text_of(const TextDraw& t) const { return std::string_view(text_).substr(t.text_begin, t.text_size); }

    std::size_t size() const { return meshes_.size() + beams_.size() + particles_.size() + texts_.size() + rings_.size(); }
    bool empty() const { return size() == 0; }

private:
    std::vector<MeshDraw> meshes_;
    std::vector<BeamDraw> beams_;
    std::vector<ParticleDraw> particles_;
    std::vector<TextDraw> texts_;
    std::vector<RingDraw> rings_;
    std::vector<vec3> focus_;
    std::string text_;  // every text's characters, back to back
};

}  // namespace qs::render
