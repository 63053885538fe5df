/*
 * Ties component objects to a PhysicsWorld. Enabling a Rigidbody or a collider creates its
 * counterpart in the world and puts its handle on PhysicsSystem's lists; disabling undoes both. A
 * fixed step sends poses the game changed into the world, steps it, writes dynamic poses back to
 * the objects and then runs the callbacks for the step's events. A transform version kept on the
 * component tells a move made by the game from one made by physics. Collider handles packed into
 * 64-bit user values lead from events and ray hits back to components.
 */
#include "engine/physics/physics_components.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/registry.h"

namespace qs {

namespace {

physics::Vec3 to_p(Vec3 v) { return {v.x, v.y, v.z}; }
Vec3 from_p(physics::Vec3 v) { return {v.x, v.y, v.z}; }
physics::Quat to_p(Quat q) { return {q.x, q.y, q.z, q.w}; }
Quat from_p(physics::Quat q) { return {q.x, q.y, q.z, q.w}; }
physics::Pose world_pose(const GameObject& o) { return {to_p(o.position()), to_p(o.rotation())}; }

// The slot index goes in the high 32 bits and the generation in the low 32, so index 5 with
// generation 3 becomes 0x0000000500000003. collider_of must split it the same way.
std::uint64_t user_of(const Collider& c) {
    HandleId h = c.handle();
    return (static_cast<std::uint64_t>(h.index) << 32) | h.generation;
}

Collider* collider_of(std::uint64_t user) {
    HandleId h{static_cast<std::uint32_t>(user >> 32), static_cast<std::uint32_t>(user & 0xffffffffu)};
    // Only colliders give the physics world a user value, and a handle resolves only
    // while the slot's generation is the one it was made with.
    return static_cast<Collider*>(HandleTable::get().resolve(h));
}

}  // namespace

// ---------------------------------------------------------------- system

PhysicsSystem::PhysicsSystem(const physics::WorldDef& def) : world_(def) {
    colliders_.reserve(256);
    bodies_.reserve(64);
}

namespace {
// Every world steps physics first in the frame.
[[maybe_unused]] const bool physics_installed = World::register_service_system<PhysicsSystem>(SystemOrder::physics);
}  // namespace

// Dereferences the service unchecked, so the world must have its physics system. Code that may run
// without one asks world.service and tests for null instead.
PhysicsSystem& PhysicsSystem::of(World& world) { return *world.service<PhysicsSystem>(); }

// The lists hold handles, not pointers, so an entry whose component is gone resolves to null and
// is passed over.
void PhysicsSystem::add(Collider& c) { colliders_.push_back(c.handle()); }
void PhysicsSystem::remove(Collider& c) { std::erase(colliders_, c.handle()); }
void PhysicsSystem::add(Rigidbody& b) { bodies_.push_back(b.handle()); }
void PhysicsSystem::remove(Rigidbody& b) { std::erase(bodies_, b.handle()); }

// Sends only what moved since the last sync. Sleeping or resting objects whose version is
// unchanged cost one comparison and are not teleported again.
void PhysicsSystem::push_transforms() {
    for (HandleId id : bodies_) {
        auto* b = static_cast<Rigidbody*>(HandleTable::get().resolve(id));
        if (!b || !b->body()) continue;
        const GameObject& o = b->object();
        if (o.transform_version() == b->synced_version) continue;
        // A kinematic body is swept to its new pose so it pushes what is in the way; a dynamic one
        // is teleported and gains no velocity from the jump.
        if (b->isKinematic) world_.move_kinematic(b->body(), world_pose(o));
        else world_.set_body_pose(b->body(), world_pose(o));
        b->synced_version = o.transform_version();
    }
    for (HandleId id : colliders_) {
        auto* c = static_cast<Collider*>(HandleTable::get().resolve(id));
        if (!c || !c->id()) continue;
        const GameObject& o = c->object();
        if (o.transform_version() == c->synced_version) continue;
        // Recorded before the cases split, so a collider that rides on its own object's body also
        // counts as synced.
        c->synced_version = o.transform_version();
        Rigidbody* rb = c->attachedRigidbody();
        if (rb && &rb->object() == &o) continue;  // moves with its body
        if (rb) {
            const GameObject& body_object = rb->object();
            // For a unit quaternion the conjugate is the inverse, so this turns a world offset
            // into the body's frame. With the body at (10, 0, 0) turned 180 degrees about y, a
            // collider at (12, 0, 0) has the offset (2, 0, 0) and the local position (-2, 0, 0).
            Quat inv = body_object.rotation().conjugate();
            physics::Pose local{to_p(inv * (o.position() - body_object.position())), to_p((inv * o.rotation()).normalized())};
            world_.set_collider_local_pose(c->id(), local);
        } else {
            world_.set_collider_pose(c->id(), world_pose(o));
        }
    }
}

// Kinematic bodies are left out because their objects lead and the bodies follow.
void PhysicsSystem::pull_transforms() {
    for (HandleId id : bodies_) {
        auto* b = static_cast<Rigidbody*>(HandleTable::get().resolve(id));
        if (!b || !b->body() || b->isKinematic) continue;
        GameObject& o = b->object();
        physics::Pose p = world_.body_pose(b->body());
        o.set_position(from_p(p.position));
        o.set_rotation(from_p(p.rotation));
        // Read after both setters, which may change the version. An older value would make the
        // next push_transforms treat the step's own result as a teleport by the game.
        b->synced_version = o.transform_version();
        // Its own colliders ride along (push_transforms passes over them); children keep
        // their local poses.
    }
}

namespace {

using Callback = void (Component::*)(Collider&);

void deliver_to(GameObject& o, Callback fn, Collider& other) {
    if (!o.active_in_hierarchy()) return;
    // Goes by index and reads the size again on each pass, because a callback may add or remove
    // components.
    for (std::size_t i = 0; i < o.components().size(); ++i) {
        Component& c = *o.components()[i];
        if (!c.state().created || c.state().destroying) continue;
        (c.*fn)(other);
        // A callback may switch the object off; the components after it must then not hear the
        // event.
        if (!o.active_in_hierarchy()) return;
    }
}

// Both objects of the pair hear of it; a collider on a child of the body's object is
// heard on the body's object too.
void deliver(Collider& self, Collider& other, Callback fn) {
    // Callbacks on the collider's own object may destroy either collider, so both are checked
    // again before the body's object is told.
    Ref<Collider> other_ref = other;
    Ref<Collider> self_ref = self;
    GameObject& o = self.object();
    Ref<GameObject> body_object;
    if (Rigidbody* rb = self.attachedRigidbody())
        if (&rb->object() != &o) body_object = rb->object();
    deliver_to(o, fn, other);
    if (body_object && other_ref && self_ref) deliver_to(*body_object, fn, *other_ref);
}

Callback callback_of(physics::EventKind k) {
    switch (k) {
        case physics::EventKind::trigger_enter: return &Component::on_trigger_enter;
        case physics::EventKind::trigger_stay: return &Component::on_trigger_stay;
        case physics::EventKind::trigger_exit: return &Component::on_trigger_exit;
        case physics::EventKind::contact_start: return &Component::on_collision_enter;
        case physics::EventKind::contact_keep: return &Component::on_collision_stay;
        case physics::EventKind::contact_stop: return &Component::on_collision_exit;
    }
    // Reached only by a value outside the enumerators.
    return &Component::on_trigger_stay;
}

}  // namespace

// Calls a's side first, then b's. An event is dropped when either collider no longer resolves, for
// example after a callback for an earlier event destroyed it.
void PhysicsSystem::dispatch() {
    const auto& events = world_.events();
    for (std::size_t i = 0; i < events.size(); ++i) {
        const physics::PhysicsEvent e = events[i];
        Callback fn = callback_of(e.kind);
        Collider* a = collider_of(e.user_a);
        Collider* b = collider_of(e.user_b);
        if (!a || !b) continue;
        Ref<Collider> bref = b;
        deliver(*a, *b, fn);
        // The first delivery may have destroyed a, so its pointer is looked up again from the user
        // value rather than reused.
        a = collider_of(e.user_a);
        if (a && bref) deliver(*bref, *a, fn);
    }
}

// The order matters: the push lets the step see moves made by the game, and the pull comes before
// dispatch so callbacks read the poses of this step. The counter is already raised when callbacks
// run. With dt of 0 the world does not advance, but events left pending are still dispatched.
void PhysicsSystem::fixed_step(World&, double dt) {
    push_transforms();
    world_.step(static_cast<float>(dt));
    ++steps_;
    pull_transforms();
    dispatch();
}

// ---------------------------------------------------------------- rigid body

void Rigidbody::fields(Fields& f) {
    QS_SETTING(f, mass, .min = 0, .unit = "kg");
    QS_SETTING(f, isKinematic);
    QS_SETTING(f, useGravity);
    QS_SETTING(f, freezePositionX);
    QS_SETTING(f, freezePositionY);
    QS_SETTING(f, freezePositionZ);
    QS_SETTING(f, freezeRotationX);
    QS_SETTING(f, freezeRotationY);
    QS_SETTING(f, freezeRotationZ);
}

// May be null, unlike PhysicsSystem::of; the callers test it.
PhysicsSystem* Rigidbody::system() const { return world().service<PhysicsSystem>(); }

// Safe to call repeatedly: an existing body is returned as it is, so the Rigidbody and its
// colliders may be enabled in either order without making two bodies.
physics::BodyId Rigidbody::ensure_body() {
    if (body_) return body_;
    PhysicsSystem& sys = PhysicsSystem::of(world());
    physics::BodyDef def;
    def.type = isKinematic ? physics::BodyType::kinematic : physics::BodyType::dynamic;
    // The setting allows a mass of 0, which becomes 1 here, as does a negative one.
    def.mass = mass > 0 ? mass : 1;
    def.pose = world_pose(object());
    def.use_gravity = useGravity;
    def.constraints = constraints();
    body_ = sys.physics().create_body(def);
    // The body was just made at this pose, so the next push has nothing to send.
    synced_version = object().transform_version();
    sys.add(*this);
    return body_;
}

void Rigidbody::on_enable() { ensure_body(); }

void Rigidbody::on_disable() {
    if (!body_) return;
    if (PhysicsSystem* sys = system()) {
        sys->physics().destroy_body(body_);
        sys->remove(*this);
    }
    body_ = {};
}

// Zero while there is no body, as before enabling or after disabling.
Vec3 Rigidbody::velocity() const {
    PhysicsSystem* sys = system();
    return sys && body_ ? from_p(sys->physics().velocity(body_)) : Vec3{};
}

void Rigidbody::set_velocity(Vec3 v) {
    if (PhysicsSystem* sys = system(); sys && body_) sys->physics().set_velocity(body_, to_p(v));
}

physics::Constraints Rigidbody::constraints() const {
    using C = physics::Constraints;
    C c = C::none;
    if (freezePositionX) c = c | C::freeze_position_x;
    if (freezePositionY) c = c | C::freeze_position_y;
    if (freezePositionZ) c = c | C::freeze_position_z;
    if (freezeRotationX) c = c | C::freeze_rotation_x;
    if (freezeRotationY) c = c | C::freeze_rotation_y;
    if (freezeRotationZ) c = c | C::freeze_rotation_z;
    return c;
}

// Replaces the whole set rather than adding to it: passing only freeze_rotation_x clears the other
// five flags. The fields are written even without a body, and ensure_body reads them when it makes
// one.
void Rigidbody::set_constraints(physics::Constraints c) {
    using C = physics::Constraints;
    freezePositionX = physics::has(c, C::freeze_position_x);
    freezePositionY = physics::has(c, C::freeze_position_y);
    freezePositionZ = physics::has(c, C::freeze_position_z);
    freezeRotationX = physics::has(c, C::freeze_rotation_x);
    freezeRotationY = physics::has(c, C::freeze_rotation_y);
    freezeRotationZ = physics::has(c, C::freeze_rotation_z);
    if (PhysicsSystem* sys = system(); sys && body_) sys->physics().set_constraints(body_, c);
}

static physics::ForceMode to_p(ForceMode m) {
    switch (m) {
        case ForceMode::Force: return physics::ForceMode::force;
        case ForceMode::Acceleration: return physics::ForceMode::acceleration;
        case ForceMode::Impulse: return physics::ForceMode::impulse;
        case ForceMode::VelocityChange: return physics::ForceMode::velocity_change;
    }
    return physics::ForceMode::force;
}

// Without a body the force is dropped, not kept for later.
void Rigidbody::add_force(Vec3 force, ForceMode mode) {
    if (PhysicsSystem* sys = system(); sys && body_) sys->physics().add_force(body_, to_p(force), to_p(mode));
}

void Rigidbody::add_explosion_force(float force, Vec3 centre, float radius, float upwards) {
    if (PhysicsSystem* sys = system(); sys && body_)
        sys->physics().add_explosion_force(body_, force, to_p(centre), radius, upwards);
}

// Use this rather than writing isKinematic on a live body: the field alone changes how transforms
// are synced but leaves the world's body type as it was.
void Rigidbody::set_kinematic(bool kinematic) {
    isKinematic = kinematic;
    if (PhysicsSystem* sys = system(); sys && body_)
        sys->physics().set_body_type(body_, kinematic ? physics::BodyType::kinematic : physics::BodyType::dynamic);
}

// ---------------------------------------------------------------- colliders

void Collider::collider_fields(Fields& f) {
    QS_SETTING(f, isTrigger);
    QS_SETTING(f, center);
}

// While the collider is enabled the answer comes from the cache, and an empty cache means no body,
// without a new search. A body being destroyed is not returned from the cache; the search through
// the parents runs again instead.
Rigidbody* Collider::attachedRigidbody() const {
    if (attached_known_) {
        Rigidbody* rb = attached_.get();
        if (!rb) return nullptr;
        if (!rb->state().destroying) return rb;
    }
    return object().get_component_in_parent<Rigidbody>();
}

void Collider::on_enable() {
    PhysicsSystem& sys = PhysicsSystem::of(world());
    physics::BodyId body{};
    physics::ColliderDef def;
    def.shape = shape();
    def.trigger = isTrigger;
    def.layer = object().layer();
    def.user = user_of(*this);
    // Cleared first, so that the call below searches the parents instead of returning an earlier
    // answer.
    attached_known_ = false;
    Rigidbody* rb = attachedRigidbody();
    attached_ = rb;
    attached_known_ = true;
    // The Rigidbody's own on_enable may not have run yet, so its body is made here if needed.
    // Under an inactive object the collider is created without a body, at its world pose.
    if (rb && rb->object().active_in_hierarchy()) body = rb->ensure_body();
    if (body) {
        const GameObject& bo = rb->object();
        Quat inv = bo.rotation().conjugate();
        def.pose = {to_p(inv * (object().position() - bo.position())), to_p((inv * object().rotation()).normalized())};
    } else {
        def.pose = world_pose(object());
    }
    id_ = sys.physics().create_collider(def, body);
    synced_version = object().transform_version();
    sys.add(*this);
}

void Collider::on_disable() {
    // Forgotten even when there is no collider id, so the next enabling finds the body afresh, for
    // example under a new parent.
    attached_known_ = false;
    attached_ = nullptr;
    if (!id_) return;
    if (auto* sys = world().service<PhysicsSystem>()) {
        // Deactivated or destroyed: its overlaps end without exit callbacks.
        sys->physics().remove_collider(id_, true);
        sys->remove(*this);
    }
    id_ = {};
}

// The field keeps the choice while the collider is off; on_enable passes it on when the collider
// is created.
void Collider::set_trigger(bool trigger) {
    isTrigger = trigger;
    if (auto* sys = world().service<PhysicsSystem>(); sys && id_) sys->physics().set_trigger(id_, trigger);
}

void Collider::set_center(Vec3 c) {
    center = c;
    refresh_shape();
}

// push_transforms sends only position and rotation, so a change of scale reaches the world only
// through this call or a new enabling.
void Collider::refresh_shape() {
    if (auto* sys = world().service<PhysicsSystem>(); sys && id_) sys->physics().set_shape(id_, shape());
}

// Mirrored objects have negative scale, which must not give negative sizes: (-2, 1, 1) becomes (2,
// 1, 1).
static Vec3 abs_scale(const GameObject& o) {
    Vec3 s = o.lossy_scale();
    return {std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)};
}

void BoxCollider::fields(Fields& f) {
    collider_fields(f);
    QS_SETTING(f, size, .min = 0, .unit = "m");
}

void BoxCollider::set_size(Vec3 s) {
    size = s;
    refresh_shape();
}

physics::Shape BoxCollider::shape() const {
    Vec3 s = abs_scale(object());
    Vec3 sz = scale(size, s);
    // A size or scale of 0 would give a flat box, so each side is kept at 0.0001 or more. The
    // comparison is also false for NaN, which therefore ends up as 0.0001 too.
    auto positive = [](float v) { return v > 1e-4f ? v : 1e-4f; };
    return physics::Shape::box(to_p(scale(center, s)), {positive(sz.x), positive(sz.y), positive(sz.z)});
}

void SphereCollider::fields(Fields& f) {
    collider_fields(f);
    QS_SETTING(f, radius, .min = 0, .unit = "m");
}

void SphereCollider::set_radius(float r) {
    radius = r;
    refresh_shape();
}

physics::Shape SphereCollider::shape() const {
    Vec3 s = abs_scale(object());
    // A sphere cannot stretch along one axis, so the largest scale counts: radius 0.5 at scale (1,
    // 3, 2) gives 1.5.
    float k = std::max(s.x, std::max(s.y, s.z));
    return physics::Shape::sphere(to_p(scale(center, s)), std::max(1e-4f, radius * k));
}

void CapsuleCollider::fields(Fields& f) {
    collider_fields(f);
    QS_SETTING(f, radius, .min = 0, .unit = "m");
    QS_SETTING(f, height, .min = 0, .unit = "m");
    QS_SETTING(f, direction, .min = 0, .max = 2);
}

physics::Shape CapsuleCollider::shape() const {
    Vec3 s = abs_scale(object());
    float k = std::max(s.x, std::max(s.y, s.z));
    float r = std::max(1e-4f, radius * k);
    // The height is kept at twice the radius or more. With radius 0.5, height 0.5 and a largest
    // scale of 2, r is 1 and the scaled height of 1 is raised to 2.
    float h = std::max(2 * r, height * k);
    // Values other than 0 and 2 fall to y.
    auto axis = direction == 0 ? physics::Axis::x : direction == 2 ? physics::Axis::z : physics::Axis::y;
    return physics::Shape::capsule(to_p(scale(center, s)), r, h, axis);
}

// Does not push transforms first, so an object moved since the last fixed step is still hit at its
// old pose.
std::optional<RaycastHit> raycast(World& world, Vec3 origin, Vec3 direction, float max_distance, std::uint32_t mask,
                                  bool hit_triggers) {
    auto* sys = world.service<PhysicsSystem>();
    if (!sys) return std::nullopt;
    physics::Ray ray;
    ray.origin = to_p(origin);
    ray.direction = to_p(direction);
    ray.max_distance = max_distance;
    ray.layer_mask = mask;
    ray.hit_triggers = hit_triggers;
    auto hit = sys->physics().raycast(ray);
    if (!hit) return std::nullopt;
    RaycastHit out;
    out.collider = collider_of(hit->user);
    // A hit whose component no longer resolves counts as no hit; the ray is not continued behind
    // it.
    if (!out.collider) return std::nullopt;
    out.point = from_p(hit->point);
    out.normal = from_p(hit->normal);
    out.distance = hit->distance;
    return out;
}


QS_REGISTER_COMPONENT(Rigidbody)
QS_REGISTER_COMPONENT(BoxCollider)
QS_REGISTER_COMPONENT(SphereCollider)
QS_REGISTER_COMPONENT(CapsuleCollider)

}  // namespace qs
