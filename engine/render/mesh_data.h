#pragma once
// CPU geometry of the procedural shapes, before it goes to the GPU.

#include <cstdint>
#include <vector>

#include "engine/render/math.h"
#include "engine/render/mesh_shape.h"

namespace qs::render {

struct Vertex {
    vec3 position;
    vec3 normal;
    vec2 uv;
};

// Triangles wind counter-clockwise seen from outside (cross(b - a, c - a) points out).
struct MeshData {
    std::vector<Vertex> vertices;
    std::vector<std::uint16_t> indices;
};

MeshData build_mesh(MeshShape shape);

}  // namespace qs::render
