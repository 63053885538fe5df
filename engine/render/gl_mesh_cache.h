#pragma once
// The procedural shapes on the GPU, built once when the device starts.

#include <array>

#include "engine/render/gl_api.h"
#include "engine/render/mesh_shape.h"

namespace qs::render {

struct GlMesh {
    GLuint vao = 0, vbo = 0, ibo = 0;
    GLsizei index_count = 0;
};

class GlMeshCache {
public:
    explicit GlMeshCache(const GlApi& gl);
    ~GlMeshCache();
    GlMeshCache(const GlMeshCache&) = delete;
    GlMeshCache& operator=(const GlMeshCache&) = delete;

    const GlMesh& get(MeshShape shape) const { return meshes_[static_cast<int>(shape)]; }

private:
    const GlApi& gl_;
    std::array<GlMesh, mesh_shape_count> meshes_{};
};

}  // namespace qs::render
