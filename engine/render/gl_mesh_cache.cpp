/*
 * Builds every mesh shape once in the constructor and uploads it to static buffers, each with a
 * vertex array that remembers its layout. To draw one, bind its vao and issue index_count 16-bit
 * indices. The context must be current both here and in the destructor.
 */
#include "engine/render/gl_mesh_cache.h"

#include <cstddef>

#include "engine/render/mesh_data.h"

namespace qs::render {

GlMeshCache::GlMeshCache(const GlApi& gl) : gl_(gl) {
    for (int s = 0; s < mesh_shape_count; ++s) {
        MeshData data = build_mesh(static_cast<MeshShape>(s));
        GlMesh& m = meshes_[s];
        gl.GenVertexArrays(1, &m.vao);
        gl.GenBuffers(1, &m.vbo);
        gl.GenBuffers(1, &m.ibo);
        // Bound before the buffers because the vertex array records the index buffer binding and,
        // through each attribute pointer, the vertex buffer bound at that moment.
        gl.BindVertexArray(m.vao);
        gl.BindBuffer(GL_ARRAY_BUFFER, m.vbo);
        gl.BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.vertices.size() * sizeof(Vertex)), data.vertices.data(),
                      GL_STATIC_DRAW);
        gl.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.ibo);
        gl.BufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.indices.size() * sizeof(std::uint16_t)),
                      data.indices.data(), GL_STATIC_DRAW);
        // Locations 0, 1 and 2 are position, normal and uv; shaders drawing these meshes must use
        // the same numbers.
        gl.EnableVertexAttribArray(0);
        gl.VertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<const void*>(offsetof(Vertex, position)));
        gl.EnableVertexAttribArray(1);
        gl.VertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<const void*>(offsetof(Vertex, normal)));
        gl.EnableVertexAttribArray(2);
        gl.VertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<const void*>(offsetof(Vertex, uv)));
        m.index_count = static_cast<GLsizei>(data.indices.size());
    }
    // Unbinding keeps a later index buffer bind from replacing the one recorded in the last mesh.
    gl.BindVertexArray(0);
}

GlMeshCache::~GlMeshCache() {
    for (GlMesh& m : meshes_) {
        gl_.DeleteVertexArrays(1, &m.vao);
        gl_.DeleteBuffers(1, &m.vbo);
        gl_.DeleteBuffers(1, &m.ibo);
    }
}

}  // namespace qs::render
