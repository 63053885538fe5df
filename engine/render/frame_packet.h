#pragma once
// The CPU half of drawing a frame: meshes put in the order the GPU likes (opaque ones
// grouped by program, texture and shape, near to far within a group; blended ones far
// to near), their normal matrices, and
// every beam, particle, text and ring turned into camera-facing triangles in batches
// of one texture and blend mode. The GL device only uploads and issues what is here,
// so this is also what the benchmark and the geometry tests look at.

#include <array>
#include <cstdint>
#include <span>
#include <utility>
#include <vector>

#include "engine/render/camera.h"
#include "engine/render/draw_list.h"

namespace qs::render {

struct SpriteVertex {
    vec3 position;
    vec2 uv;
    std::uint32_t rgba;  ///< bytes r, g, b, a in memory order
};

// A mesh as the mesh programs read it, one per instance of a draw.
struct MeshInstance {
    mat4 model;
    std::array<float, 9> normal_matrix;  ///< column-major inverse-transpose of model
    colour tint;
    vec4 uv_transform;                   ///< texture repeats (xy) and offset (zw)
};
static_assert(sizeof(MeshInstance) == 33 * sizeof(float), "the vertex attributes read it tightly packed");

// How a mesh's pixels are shaded.
enum class MeshLook : std::uint8_t { lit, lit_textured, unlit };

// Consecutive instances drawn with one call: one shape, look and texture.
struct MeshRun {
    std::uint32_t first, count;  ///< into instances()
    MeshShape shape;
    MeshLook look;
    TextureId texture;
};

struct SpriteBatch {
    TextureId texture;
    BlendMode blend;
    std::uint32_t first_index;
    std::uint32_t index_count;
};

class FramePacket {
public:
    // Room for a busy level's frame from the start, as the draw list has.
    FramePacket();
    void build(const DrawList& list, const Camera& camera);

    // Indices into the list's meshes, in drawing order. Faded meshes are among the
    // blended ones; silhouettes are only in silhouettes().
    std::span<const std::uint32_t> opaque() const { return opaque_; }
    std::span<const std::uint32_t> blended() const { return blended_; }
    std::span<const std::uint32_t> silhouettes() const { return silhouettes_; }
    // A see-through mesh that hides a focus point this frame: drawn at fade_alpha,
    // still writing depth (so silhouettes show through it) and casting its shadow.
    bool faded(std::uint32_t mesh) const { return faded_[mesh] != 0; }
    // The alpha a mesh is drawn with.
    float alpha(std::uint32_t mesh, const DrawList& list) const {
        return faded(mesh) ? fade_alpha : list.meshes()[mesh].material.tint.a;
    }
    static constexpr float fade_alpha = 0.3f;
    // Column-major inverse-transpose of each mesh's model matrix, by mesh index.
    const std::array<float, 9>& normal_matrix(std::uint32_t mesh) const { return normals_[mesh]; }

    // Every mesh drawn this frame as instances, and the draws over them: a draw per run
    // of meshes that share their shape, look and texture, in the order above. Shadow
    // casters (the opaque ones that cast, and faded walls) are grouped by shape alone;
    // faded walls' depth goes in again after the blended meshes, over their instances.
    std::span<const MeshInstance> instances() const { return instances_; }
    std::span<const MeshRun> shadow_runs() const { return shadow_runs_; }
    std::span<const MeshRun> opaque_runs() const { return opaque_runs_; }
    std::span<const MeshRun> blended_runs() const { return blended_runs_; }
    std::span<const MeshRun> faded_depth_runs() const { return faded_depth_runs_; }
    std::span<const MeshRun> silhouette_runs() const { return silhouette_runs_; }

    std::span<const SpriteVertex> sprite_vertices() const { return vertices_; }
    std::span<const std::uint32_t> sprite_indices() const { return indices_; }
    std::span<const SpriteBatch> sprite_batches() const { return batches_; }
    std::uint32_t glyphs() const { return glyphs_; }

    static std::uint32_t pack(colour c);

private:
    void sort_meshes(const DrawList& list, const Camera& camera);
    void find_faded(const DrawList& list, const Camera& camera);
    void build_runs(const DrawList& list);
    void add_run(std::vector<MeshRun>& runs, const MeshDraw& m, std::uint32_t mesh, const colour& tint, bool unlit, bool by_shape_only);
    void add_quad(const vec3 corners[4], vec2 uv_min, vec2 uv_max, std::uint32_t rgba);
    void begin_batch(TextureId texture, BlendMode blend);
    void add_rings(const DrawList& list, const Camera& camera);
    void add_beams(const DrawList& list, const Camera& camera);
    void add_particles(const DrawList& list, const Camera& camera);
    void add_texts(const DrawList& list, const Camera& camera);

    std::vector<std::pair<std::uint64_t, std::uint32_t>> keys_;
    std::vector<std::uint32_t> opaque_, blended_, silhouettes_;
    std::vector<std::uint8_t> faded_;
    struct Screen {
        float r, u, depth;
    };
    std::vector<Screen> focus_;  // the focus points in camera axes
    std::vector<std::array<float, 9>> normals_;
    std::vector<MeshInstance> instances_;
    std::vector<MeshRun> shadow_runs_, opaque_runs_, blended_runs_, faded_depth_runs_, silhouette_runs_;
    std::vector<SpriteVertex> vertices_;
    std::vector<std::uint32_t> indices_;
    std::vector<SpriteBatch> batches_;
    std::uint32_t glyphs_ = 0;
};

}  // namespace qs::render
