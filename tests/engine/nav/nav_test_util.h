#pragma once
// Levels shared by the navigation tests.

#include <ostream>

#include "engine/nav/nav_mesh.h"

namespace qs::nav {
inline std::ostream& operator<<(std::ostream& out, Vec3 v) { return out << '(' << v.x << ", " << v.y << ", " << v.z << ')'; }
}  // namespace qs::nav

namespace qs::nav::test {

/// A 20 x 20 m floor with the top at y = 0.
inline NavMeshInput open_floor() {
    NavMeshInput input;
    input.add_box({0, -0.5f, 0}, {20, 1, 20}, Surface::walkable);
    return input;
}

/// The floor split along z = 0 by a wall from x = -10 to x = 6: the way from one half
/// to the other goes round the wall's end.
inline NavMeshInput floor_with_wall() {
    NavMeshInput input = open_floor();
    input.add_box({-2, 1, 0}, {16, 2, 0.4f}, Surface::obstacle);
    return input;
}

inline NavMesh build(const NavMeshInput& input) {
    NavMesh mesh;
    mesh.build(input);
    return mesh;
}

}  // namespace qs::nav::test
