#pragma once
// The procedural shapes every draw picks from; each is built once per device.

#include <cstdint>

namespace qs::render {

// Unit shapes: box, sphere, cylinder and cone fill the unit cube centred on the origin
// (the cone's apex at +Y); the capsule is 1 wide and 2 tall, so a uniform scale keeps its
// ends round; the plane is 1 x 1 in XZ, facing +Y.
enum class MeshShape : std::uint8_t { box, sphere, capsule, cylinder, cone, plane };

constexpr int mesh_shape_count = 6;

}  // namespace qs::render
