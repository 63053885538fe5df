/*
 * Collects level geometry as one triangle soup in three parallel arrays. Whichever call adds a
 * triangle, it appends three indices and one surface together, so the indices of triangle n start
 * at 3n and its surface is entry n. Boxes are cut into two triangles per face, wound to look
 * outward.
 */
#include "engine/nav/nav_mesh_input.h"

#include <array>
#include <cmath>
#include <utility>

namespace qs::nav {

namespace {

Vec3 sub(Vec3 a, Vec3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
Vec3 cross(Vec3 a, Vec3 b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }
float dot(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

}  // namespace

// Returns the new vertex's index: with two vertices held, the array grows to 9 floats, and 9 / 3 -
// 1 = 2.
int NavMeshInput::add_vertex(Vec3 v) {
    vertices_.insert(vertices_.end(), {v.x, v.y, v.z});
    return static_cast<int>(vertices_.size() / 3) - 1;
}

void NavMeshInput::add_triangle(Vec3 a, Vec3 b, Vec3 c, Surface surface) {
    int base = add_vertex(a);
    add_vertex(b);
    add_vertex(c);
    triangles_.insert(triangles_.end(), {base, base + 1, base + 2});
    surfaces_.push_back(surface);
}

void NavMeshInput::add_triangles(const std::vector<Vec3>& vertices, const std::vector<int>& indices,
                                 Surface surface) {
    // Taken before the vertices go in, because the caller's indices count from its own list: with
    // 8 vertices held, index 2 becomes 10.
    const int base = static_cast<int>(vertices_.size() / 3);
    for (Vec3 v : vertices) add_vertex(v);
    // One or two indices left over after the last full triangle are dropped.
    for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
        triangles_.insert(triangles_.end(), {base + indices[i], base + indices[i + 1], base + indices[i + 2]});
        surfaces_.push_back(surface);
    }
}

void NavMeshInput::add_box(Vec3 centre, Vec3 size, Surface surface, float yaw_degrees) {
    const float yaw = yaw_degrees * 3.14159265358979f / 180.0f;
    const float c = std::cos(yaw), s = std::sin(yaw);
    Vec3 corner[8];
    // The bits of i pick the sides, bit 0 for x, bit 1 for y, bit 2 for z: corner 5 is +x, -y, +z.
    for (int i = 0; i < 8; ++i) {
        float x = (i & 1 ? 0.5f : -0.5f) * size.x;
        float y = (i & 2 ? 0.5f : -0.5f) * size.y;
        float z = (i & 4 ? 0.5f : -0.5f) * size.z;
        corner[i] = {centre.x + c * x + s * z, centre.y + y, centre.z - s * x + c * z};
    }
    // Faces as corner quads with their outward axis; winding is fixed below, since
    // Recast reads a triangle's slope from its winding.
    struct Face { int a, b, c, d; Vec3 out; };
    const Face faces[6] = {
        {0, 1, 3, 2, {0, 0, -1}}, {4, 5, 7, 6, {0, 0, 1}},  {0, 2, 6, 4, {-1, 0, 0}},
        {1, 3, 7, 5, {1, 0, 0}},  {0, 1, 5, 4, {0, -1, 0}}, {2, 3, 7, 6, {0, 1, 0}},
    };
    for (const Face& f : faces) {
        Vec3 out{c * f.out.x + s * f.out.z, f.out.y, -s * f.out.x + c * f.out.z};
        for (auto [i, j, k] : {std::array<int, 3>{f.a, f.b, f.c}, std::array<int, 3>{f.a, f.c, f.d}}) {
            Vec3 p = corner[i], q = corner[j], r = corner[k];
            // A normal pointing against the outward axis is flipped by swapping two corners: the
            // top's 2, 3, 7 looks down, so it goes in as 2, 7, 3.
            if (dot(cross(sub(q, p), sub(r, p)), out) < 0) std::swap(q, r);
            add_triangle(p, q, r, surface);
        }
    }
}

}  // namespace qs::nav
