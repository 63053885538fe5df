/*
 * Builds each shape in one table with build_mesh and judges the resulting vertices and indices by
 * geometry: bounds, index range, unit normals, winding and enclosed volume. All four tests loop
 * over the same table, so a new row is covered by each of them and a failure names its shape. The
 * winding and volume tests look up vertices through the indices unchecked, so an out-of-range
 * index should be looked for first in the range test.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/mesh_data.h"

namespace qs::render {
namespace {

struct ShapeCase {
    MeshShape shape;
    const char* name;
    vec3 half;      // half extent of the bounds
    float volume;   // of the ideal shape; 0 for the open plane
};

// Volumes follow from radius 0.5. The capsule is a cylinder of height 1 plus two half spheres,
// 0.785 + 0.524 = 1.309, which is why its half height is 1.0; the cone is a third of its cylinder,
// about 0.262.
const ShapeCase shapes[] = {
    {MeshShape::box, "box", {0.5f, 0.5f, 0.5f}, 1.0f},
    {MeshShape::sphere, "sphere", {0.5f, 0.5f, 0.5f}, pi / 6},
    {MeshShape::capsule, "capsule", {0.5f, 1.0f, 0.5f}, pi * 0.25f + pi / 6},
    {MeshShape::cylinder, "cylinder", {0.5f, 0.5f, 0.5f}, pi * 0.25f},
    {MeshShape::cone, "cone", {0.5f, 0.5f, 0.5f}, pi * 0.25f / 3},
    {MeshShape::plane, "plane", {0.5f, 0, 0.5f}, 0},
};

TEST(MeshData, BoundsMatchTheUnitSizes) {
    for (const ShapeCase& c : shapes) {
        MeshData m = build_mesh(c.shape);
        ASSERT_FALSE(m.vertices.empty()) << c.name;
        // Starts inside out, so the first vertex replaces both corners.
        vec3 lo{1e9f, 1e9f, 1e9f}, hi{-1e9f, -1e9f, -1e9f};
        for (const Vertex& v : m.vertices) {
            lo = {std::min(lo.x, v.position.x), std::min(lo.y, v.position.y), std::min(lo.z, v.position.z)};
            hi = {std::max(hi.x, v.position.x), std::max(hi.y, v.position.y), std::max(hi.z, v.position.z)};
        }
        EXPECT_NEAR(hi.x, c.half.x, 1e-4f) << c.name;
        EXPECT_NEAR(hi.y, c.half.y, 1e-4f) << c.name;
        EXPECT_NEAR(hi.z, c.half.z, 1e-4f) << c.name;
        EXPECT_NEAR(lo.x, -c.half.x, 1e-4f) << c.name;
        EXPECT_NEAR(lo.y, -c.half.y, 1e-4f) << c.name;
        EXPECT_NEAR(lo.z, -c.half.z, 1e-4f) << c.name;
    }
}

TEST(MeshData, IndicesFormTrianglesInRange) {
    for (const ShapeCase& c : shapes) {
        MeshData m = build_mesh(c.shape);
        EXPECT_EQ(m.indices.size() % 3, 0u) << c.name;
        for (auto i : m.indices) ASSERT_LT(i, m.vertices.size()) << c.name;
        for (const Vertex& v : m.vertices) {
            EXPECT_NEAR(length(v.normal), 1, 1e-4f) << c.name;
            EXPECT_GE(v.uv.x, 0) << c.name;
            EXPECT_LE(v.uv.x, 1) << c.name;
        }
    }
}

// Every triangle winds counter-clockwise seen from outside: its geometric normal agrees
// with the normals its corners carry. Culling depends on it.
TEST(MeshData, TrianglesFaceOutwards) {
    for (const ShapeCase& c : shapes) {
        MeshData m = build_mesh(c.shape);
        for (std::size_t t = 0; t < m.indices.size(); t += 3) {
            const Vertex& a = m.vertices[m.indices[t]];
            const Vertex& b = m.vertices[m.indices[t + 1]];
            const Vertex& d = m.vertices[m.indices[t + 2]];
            // The cross product's length is twice the triangle's area; its direction follows the
            // winding.
            vec3 n = cross(b.position - a.position, d.position - a.position);
            // Checked before the facing, because a triangle without area has no direction to
            // compare.
            ASSERT_GT(length(n), 1e-7f) << c.name << " triangle " << t / 3 << " has no area";
            EXPECT_GT(dot(n, a.normal + b.normal + d.normal), 0) << c.name << " triangle " << t / 3;
        }
    }
}

// Closed shapes enclose their volume (faceting takes a little off round ones); a hole
// or a flipped triangle would show here.
TEST(MeshData, ClosedShapesEncloseTheirVolume) {
    for (const ShapeCase& c : shapes) {
        if (c.volume == 0) continue;
        MeshData m = build_mesh(c.shape);
        double v = 0;
        for (std::size_t t = 0; t < m.indices.size(); t += 3) {
            vec3 a = m.vertices[m.indices[t]].position, b = m.vertices[m.indices[t + 1]].position,
                 d = m.vertices[m.indices[t + 2]].position;
            // Each triangle spans a signed tetrahedron with the origin. Outward ones add up to the
            // enclosed volume, and a flipped one is subtracted.
            v += dot(a, cross(b, d)) / 6.0;
        }
        EXPECT_NEAR(v, c.volume, c.volume * 0.04) << c.name;
        EXPECT_LE(v, c.volume * 1.0001) << c.name << ": facets lie inside the ideal shape";
    }
}

}  // namespace
}  // namespace qs::render
