#pragma once
// The physics world: rigid bodies, colliders, fixed steps, overlap events, ray casts.
//
// The runtime wraps this in components. Rigidbody owns a BodyId, each collider component
// a ColliderId whose `user` names the component, so events and hits find their way back.
// Transforms go in and out as poses; the runtime writes an object's pose in when the game
// moves it (set_body_pose / set_collider_pose teleport) and reads a dynamic body's pose
// back after each step.
//
// Events follow the game's contact rules. A pair reports trigger events when one of the
// two is a trigger and at least one sits on a dynamic or kinematic body; contact events
// when both are solid and at least one body is dynamic. Pairs that can never report
// (static against static, a trigger with no body against a collider with no body, layers
// that do not meet) are never even tested. Bullet detects overlaps at the start of a
// step, so a collider switched on between steps enters in the next step's events.
//
// Not thread-safe; one world per scene, used from the main thread.

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/physics/body_def.h"
#include "engine/physics/collider_def.h"
#include "engine/physics/force_mode.h"
#include "engine/physics/layers.h"
#include "engine/physics/physics_event.h"
#include "engine/physics/physics_ids.h"
#include "engine/physics/physics_types.h"
#include "engine/physics/raycast.h"

namespace qs::physics {

inline constexpr float kFixedStep = 0.02f;  ///< The runtime's fixed step. [Unit: s]

struct WorldDef {
    Vec3 gravity{0, -9.81f, 0};  ///< [Unit: m/s²]
    /// Points closer than this count as touching, so resting contacts do not flicker
    /// between start and stop. [Unit: m] [Limit: >= 0]
    float contact_offset = 0.01f;
    int solver_iterations = 10;  ///< [Limit: >= 1]
    LayerMatrix layers;
};

class PhysicsWorld {
public:
    explicit PhysicsWorld(const WorldDef& def = {});
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // World.
    void set_gravity(Vec3 gravity);
    Vec3 gravity() const;
    /// Changing the matrix re-tests every pair at the next step; pairs that may no longer
    /// meet leave with exit events.
    void set_layers_collide(int layer_a, int layer_b, bool collide);
    bool layers_collide(int layer_a, int layer_b) const;

    /// Advances the world by dt (normally kFixedStep) and refills events().
    void step(float dt);
    /// The events of the last step, in a buffer reused from step to step.
    const std::vector<PhysicsEvent>& events() const;

    // Bodies. Calls with a stale or empty id do nothing and read as zero.
    BodyId create_body(const BodyDef& def);
    /// Its colliders stay where they are, as colliders without a body.
    void destroy_body(BodyId body);
    bool valid(BodyId body) const;
    BodyType body_type(BodyId body) const;
    void set_body_type(BodyId body, BodyType type);
    float mass(BodyId body) const;
    void set_mass(BodyId body, float mass);
    Pose body_pose(BodyId body) const;
    /// Teleport: no velocity comes from the jump.
    void set_body_pose(BodyId body, const Pose& pose);
    /// Moves a kinematic body so the next step sweeps it there and pushes what is in the
    /// way; the body gets the velocity of the move. For other bodies, a teleport.
    void move_kinematic(BodyId body, const Pose& pose);
    Vec3 velocity(BodyId body) const;
    /// Components along frozen axes are dropped.
    void set_velocity(BodyId body, Vec3 velocity);
    Vec3 angular_velocity(BodyId body) const;
    void set_angular_velocity(BodyId body, Vec3 angular_velocity);
    Constraints constraints(BodyId body) const;
    /// Freezing an axis also stops the motion along it at once.
    void set_constraints(BodyId body, Constraints constraints);
    void set_use_gravity(BodyId body, bool use_gravity);
    /// Dynamic bodies only; force and acceleration act through the next step only.
    void add_force(BodyId body, Vec3 force, ForceMode mode = ForceMode::force);
    /// Pushes the body away from `centre` (lowered by `upwards_modifier`, which lifts the
    /// push) with `force` scaled by 1 - distance / radius, zero beyond `radius`; radius 0
    /// pushes with the full force at any distance. Distance is to the body's position.
    void add_explosion_force(BodyId body, float force, Vec3 centre, float radius,
                             float upwards_modifier = 0.0f, ForceMode mode = ForceMode::force);
    bool is_sleeping(BodyId body) const;
    void wake_up(BodyId body);

    // Colliders. Calls with a stale or empty id do nothing and read as zero.
    /// With a body, def.pose is relative to the body's object; without, it is the world pose.
    ColliderId create_collider(const ColliderDef& def, BodyId body = {});
    /// Silent: the pairs it was in end without exit events (its object was deactivated or
    /// destroyed). Not silent: they end with exit / stop events in the next step's events.
    void remove_collider(ColliderId collider, bool silent = true);
    bool valid(ColliderId collider) const;
    void set_enabled(ColliderId collider, bool enabled, bool silent = true);
    bool enabled(ColliderId collider) const;
    void set_trigger(ColliderId collider, bool trigger);
    bool is_trigger(ColliderId collider) const;
    void set_layer(ColliderId collider, int layer);
    int layer(ColliderId collider) const;
    void set_shape(ColliderId collider, const Shape& shape);
    Shape shape(ColliderId collider) const;
    BodyId body_of(ColliderId collider) const;
    std::uint64_t user(ColliderId collider) const;
    /// World pose of the collider's object.
    Pose collider_pose(ColliderId collider) const;
    /// Teleport. A collider on a body moves its body so that the collider's object lands there.
    void set_collider_pose(ColliderId collider, const Pose& pose);
    /// A collider on a body: its object moved relative to the body's object.
    void set_collider_local_pose(ColliderId collider, const Pose& local);

    // Queries.
    /// Nearest hit along the ray, if any.
    std::optional<RayHit> raycast(const Ray& ray) const;

    struct Impl;

private:
    std::unique_ptr<Impl> impl_;
};

}  // namespace qs::physics
