#pragma once
// Physics as components: Rigidbody on the object that moves, colliders on it or on
// its children, and the PhysicsSystem that steps the world in the fixed steps and
// calls the components' trigger and contact callbacks.
//
// Who moves what: a dynamic body's pose is written to its object after every step;
// when the game moves an object itself (a teleport), its body follows at the next
// step. Kinematic bodies follow their objects and push dynamic ones.

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/world.h"
#include "engine/physics/physics_world.h"

namespace qs {

class Rigidbody;
class Collider;

class PhysicsSystem : public WorldSystem {
public:
    explicit PhysicsSystem(const physics::WorldDef& def = {});

    physics::PhysicsWorld& physics() { return world_; }
    void fixed_step(World& world, double dt) override;

    // The physics system every world installs (see SystemOrder).
    static PhysicsSystem& of(World& world);

    // Bookkeeping of the components.
    void add(Collider& c);
    void remove(Collider& c);
    void add(Rigidbody& b);
    void remove(Rigidbody& b);

    std::uint64_t steps() const { return steps_; }

private:
    void push_transforms();
    void pull_transforms();
    void dispatch();

    physics::PhysicsWorld world_;
    std::vector<HandleId> colliders_;
    std::vector<HandleId> bodies_;
    std::uint64_t steps_ = 0;
};

enum class ForceMode { Force, Acceleration, Impulse, VelocityChange };

class Rigidbody : public Component {
    QS_COMPONENT(Rigidbody)
public:
    float mass = 1;
    bool isKinematic = false;
    bool useGravity = true;
    // Frozen axes; see physics::Constraints.
    bool freezePositionX = false, freezePositionY = false, freezePositionZ = false;
    bool freezeRotationX = false, freezeRotationY = false, freezeRotationZ = false;

    void fields(Fields& f) override;
    void on_enable() override;
    void on_disable() override;

    Vec3 velocity() const;
    void set_velocity(Vec3 v);
    physics::Constraints constraints() const;
    void set_constraints(physics::Constraints c);
    void release_constraints() { set_constraints(physics::Constraints::none); }
    void add_force(Vec3 force, ForceMode mode = ForceMode::Force);
    void add_explosion_force(float force, Vec3 centre, float radius, float upwards = 0);
    void set_kinematic(bool kinematic);

    // Made when first needed (a collider on the object may wake up first).
    physics::BodyId ensure_body();
    physics::BodyId body() const { return body_; }
    std::uint64_t synced_version = 0;  ///< transform version last matched with the body

private:
    PhysicsSystem* system() const;
    physics::BodyId body_{};
};

class Collider : public Component {
public:
    bool isTrigger = false;
    Vec3 center;

    void on_enable() override;
    void on_disable() override;

    Rigidbody* attachedRigidbody() const;
    physics::ColliderId id() const { return id_; }
    void set_trigger(bool trigger);
    void set_center(Vec3 c);
    // Re-reads the shape after a change of size, centre or the object's scale.
    void refresh_shape();
    std::uint64_t synced_version = 0;

protected:
    void collider_fields(Fields& f);
    virtual physics::Shape shape() const = 0;

private:
    physics::ColliderId id_{};
    // The body it was put on when switched on; physics keeps it there until it is
    // switched off, and every event and moved transform asks for it.
    Ref<Rigidbody> attached_;
    bool attached_known_ = false;
};

// For components that need a trigger volume beside them (Needs::on_object).
inline bool is_trigger(const Collider& c) { return c.isTrigger; }

class BoxCollider : public Collider {
    QS_COMPONENT(BoxCollider)
public:
    Vec3 size{1, 1, 1};
    void fields(Fields& f) override;
    void set_size(Vec3 s);

protected:
    physics::Shape shape() const override;
};

class SphereCollider : public Collider {
    QS_COMPONENT(SphereCollider)
public:
    float radius = 0.5f;
    void fields(Fields& f) override;
    void set_radius(float r);

protected:
    physics::Shape shape() const override;
};

class CapsuleCollider : public Collider {
    QS_COMPONENT(CapsuleCollider)
public:
    float radius = 0.5f;
    float height = 2;
    int direction = 1;  ///< Axis: 0 x, 1 y, 2 z.
    void fields(Fields& f) override;

protected:
    physics::Shape shape() const override;
};

struct RaycastHit {
    Collider* collider = nullptr;
    Vec3 point;
    Vec3 normal;
    float distance = 0;
};

// The nearest collider along a ray. Layer 2 (ignore ray casts) is out of the default mask.
std::optional<RaycastHit> raycast(World& world, Vec3 origin, Vec3 direction, float max_distance = 1e30f,
                                  std::uint32_t layer_mask = physics::kDefaultRaycastMask, bool hit_triggers = true);


}  // namespace qs
