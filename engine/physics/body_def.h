#pragma once
// How a rigid body is made. The body is one per object that carries a rigid body; its
// colliders (on the same object or on children) are added to it afterwards.

#include <cstdint>

#include "engine/physics/physics_types.h"

namespace qs::physics {

enum class BodyType : std::uint8_t {
    dynamic,    ///< Moved by gravity, forces and contacts.
    kinematic,  ///< Moved only by the game (move_kinematic / set_body_pose); pushes dynamics.
    fixed,      ///< Never moves; groups static colliders. Counts as no rigid body for events.
};

/// Per-axis freezes, in world axes, combined with `|`.
enum class Constraints : std::uint8_t {
    none = 0,
    freeze_position_x = 1 << 0,
    freeze_position_y = 1 << 1,
    freeze_position_z = 1 << 2,
    freeze_rotation_x = 1 << 3,
    freeze_rotation_y = 1 << 4,
    freeze_rotation_z = 1 << 5,
    freeze_position = 0x07,
    freeze_rotation = 0x38,
    freeze_all = 0x3f,
};

constexpr Constraints operator|(Constraints a, Constraints b) {
    return static_cast<Constraints>(static_cast<std::uint8_t>(a) | static_cast<std::uint8_t>(b));
}
constexpr bool has(Constraints set, Constraints flags) {
    return (static_cast<std::uint8_t>(set) & static_cast<std::uint8_t>(flags)) ==
           static_cast<std::uint8_t>(flags);
}

struct BodyDef {
    BodyType type = BodyType::dynamic;
    float mass = 1.0f;               ///< Mass of a dynamic body. [Unit: kg] [Limit: > 0]
    Pose pose;                       ///< World pose of the body's object.
    Vec3 velocity;                   ///< Initial linear velocity. [Unit: m/s]
    Vec3 angular_velocity;           ///< Initial angular velocity. [Unit: rad/s]
    float linear_damping = 0.0f;     ///< Fraction of velocity lost per second. [Limit: 0..1]
    float angular_damping = 0.05f;   ///< Fraction of spin lost per second. [Limit: 0..1]
    bool use_gravity = true;
    bool allow_sleep = true;         ///< A resting body stops being simulated until touched.
    Constraints constraints = Constraints::none;
};

}  // namespace qs::physics
