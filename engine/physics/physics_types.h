#pragma once
// Plain value types that cross the physics boundary. The runtime converts its own
// vector and quaternion types to these field by field, so physics does not depend on
// the runtime and game code never sees Bullet's types. Y is up; lengths in metres.

namespace qs::physics {

struct Vec3 {
    float x = 0, y = 0, z = 0;
    constexpr bool operator==(const Vec3&) const = default;
};

/// Unit quaternion; the identity is the default.
struct Quat {
    float x = 0, y = 0, z = 0, w = 1;
    constexpr bool operator==(const Quat&) const = default;
};

/// Where an object sits: position and rotation, no scale (sizes arrive already scaled).
struct Pose {
    Vec3 position;
    Quat rotation;
    constexpr bool operator==(const Pose&) const = default;
};

}  // namespace qs::physics
