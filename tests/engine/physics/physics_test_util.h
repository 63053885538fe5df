/*
 * Builds the definitions that the physics tests start from and reads back the events of a step.
 * Shapes are centred on their collider's pose, and the user number given to a collider is what
 * later picks out its events.
 */
#pragma once
// Small helpers shared by the physics tests.

#include <algorithm>
#include <vector>

#include "engine/physics/physics_world.h"

namespace qs::physics::test {

inline WorldDef no_gravity() {
    WorldDef def;
    def.gravity = {0, 0, 0};
    return def;
}

inline BodyDef body_at(Vec3 position, BodyType type = BodyType::dynamic) {
    BodyDef def;
    def.type = type;
    def.pose.position = position;
    return def;
}

inline ColliderDef sphere(float radius, std::uint64_t user, bool trigger = false) {
    ColliderDef def;
    def.shape = Shape::sphere({}, radius);
    def.user = user;
    def.trigger = trigger;
    return def;
}

// The size is the full extent, not half of it: a box 1 m high at y = -0.5 has its top at y = 0.
inline ColliderDef box_at(Vec3 position, Vec3 size, std::uint64_t user, bool trigger = false) {
    ColliderDef def;
    def.shape = Shape::box({}, size);
    def.pose.position = position;
    def.user = user;
    def.trigger = trigger;
    return def;
}

/// The events of the last step that involve the collider with this user id.
inline std::vector<EventKind> kinds_for(const PhysicsWorld& world, std::uint64_t user) {
    // Keeps the world's event order, one entry per event, so tests can compare whole lists and
    // notice extra events.
    std::vector<EventKind> out;
    for (const PhysicsEvent& e : world.events()) {
        if (e.user_a == user || e.user_b == user) out.push_back(e.kind);
    }
    return out;
}

// The events must be read before the next step, which brings its own.
inline std::vector<EventKind> step_kinds(PhysicsWorld& world, std::uint64_t user) {
    world.step(kFixedStep);
    return kinds_for(world, user);
}

using Kinds = std::vector<EventKind>;

}  // namespace qs::physics::test
