#pragma once
// The level geometry a navigation mesh is built from: a triangle soup, with boxes as a
// shorthand for the blocky levels designers make (floor boxes and wall boxes).

#include <cstdint>
#include <vector>

#include "engine/nav/nav_types.h"

namespace qs::nav {

enum class Surface : std::uint8_t {
    walkable,  ///< Walkable where flat enough (a floor's top; its sides are too steep).
    obstacle,  ///< Never walkable, and blocks what is under and around it (walls, crates).
};

class NavMeshInput {
public:
    void add_triangle(Vec3 a, Vec3 b, Vec3 c, Surface surface = Surface::walkable);
    /// `indices` holds three vertex indices per triangle.
    void add_triangles(const std::vector<Vec3>& vertices, const std::vector<int>& indices,
                       Surface surface = Surface::walkable);
    /// An axis-aligned box turned by `yaw_degrees` about its vertical axis.
    void add_box(Vec3 centre, Vec3 size, Surface surface, float yaw_degrees = 0.0f);

    const std::vector<float>& vertices() const { return vertices_; }  ///< x, y, z per vertex.
    const std::vector<int>& triangles() const { return triangles_; }  ///< Three indices each.
    const std::vector<Surface>& surfaces() const { return surfaces_; }  ///< One per triangle.
    int triangle_count() const { return static_cast<int>(surfaces_.size()); }

private:
    int add_vertex(Vec3 v);

    std::vector<float> vertices_;
    std::vector<int> triangles_;
    std::vector<Surface> surfaces_;
};

}  // namespace qs::nav
