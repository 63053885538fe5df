// Rigid bodies of the physics world.

#include <algorithm>
#include <cmath>

#include "engine/physics/internal/bullet_convert.h"
#include "engine/physics/internal/world_impl.h"
#include "engine/physics/physics_world.h"

namespace qs::physics {

namespace {

// Multiplied into a velocity axis by axis: with a factor of (1, 0, 1), the velocity (3, 2, 4)
// becomes (3, 0, 4).
btVector3 linear_factor(const BodyRec& rec) { return rec.rigid->getLinearFactor(); }

// Puts the body's own collider objects (its triggers) where the body is, refreshing
// their bounds: static ones are not refreshed by Bullet on its own.
void place_colliders(PhysicsWorld::Impl& w, BodyRec& rec) {
    const btTransform& t = rec.rigid->getWorldTransform();
    for (std::uint32_t c : rec.colliders) {
        ColliderRec& col = w.colliders.at(c);
        // A solid collider is part of the body's compound shape and has no object of its own; it
        // moves with the rigid body.
        if (!col.object) continue;
        col.object->setWorldTransform(t * PhysicsWorld::Impl::shape_frame(col.def));
        col.object->setInterpolationWorldTransform(col.object->getWorldTransform());
        if (col.in_world) w.world.updateSingleAabb(col.object.get());
    }
}

}  // namespace

// The body starts massless with the shared empty shape, and rebuild_body fits it out once its
// record sits in the slot table. Only a dynamic body takes the definition's velocities, and they
// come last so that the factors then in force mask them.
BodyId PhysicsWorld::create_body(const BodyDef& def) {
    Impl& w = *impl_;
    BodyRec rec;
    rec.def = def;
    btRigidBody::btRigidBodyConstructionInfo info(0, nullptr, &w.empty_shape);
    rec.rigid = std::make_unique<btRigidBody>(info);
    rec.rigid->setWorldTransform(to_bt(def.pose));
    // Bullet starts the previous pose at the identity. Left there, a kinematic body created at x =
    // 10 would seem to have travelled 10 m in its first step.
    rec.rigid->setInterpolationWorldTransform(rec.rigid->getWorldTransform());
    std::uint32_t slot = w.bodies.insert(std::move(rec));
    // The local record has been moved from, so everything below works on the stored one.
    BodyRec& r = w.bodies.at(slot);
    r.rigid->setUserIndex(kTagBody);
    r.rigid->setUserIndex2(static_cast<int>(slot));
    w.rebuild_body(slot);
    if (def.type == BodyType::dynamic) {
        r.rigid->setLinearVelocity(to_bt(def.velocity) * linear_factor(r));
        r.rigid->setAngularVelocity(to_bt(def.angular_velocity) * r.rigid->getAngularFactor());
    }
    return w.body_id(slot);
}

void PhysicsWorld::destroy_body(BodyId id) {
    Impl& w = *impl_;
    BodyRec* rec = w.body(id);
    if (!rec) return;
    // Like removing a rigid body from an object: its colliders stay, now static.
    const btTransform t = rec->rigid->getWorldTransform();
    // The list is taken out of the record first, so the loop walks its own copy while the
    // colliders are detached.
    std::vector<std::uint32_t> attached = std::move(rec->colliders);
    rec->colliders.clear();
    for (std::uint32_t c : attached) {
        ColliderRec& col = w.colliders.at(c);
        bool was_on = col.def.enabled;
        // Only a trigger has an object to take out here; a compound part just loses its in_world
        // flag and leaves Bullet with the rigid body below.
        if (col.object && col.in_world) w.remove_collider_object(c);
        col.in_world = false;
        col.body = kNoSlot;
        // Without a body the pose is read as a world pose, so the body's is folded in: a collider
        // 1 m above a body at (5, 0, 0), unrotated, ends at (5, 1, 0). This and the cleared body
        // slot must precede the re-adding.
        col.def.pose = from_bt(t * to_bt(col.def.pose));
        if (was_on) w.add_collider_object(c);
    }
    if (rec->rigid->isInWorld()) w.world.removeRigidBody(rec->rigid.get());
    w.bodies.erase(id.index);
}

bool PhysicsWorld::valid(BodyId id) const { return impl_->body(id) != nullptr; }

BodyType PhysicsWorld::body_type(BodyId id) const {
    const BodyRec* rec = impl_->body(id);
    // An unknown id reads as fixed, the type that counts as no rigid body.
    return rec ? rec->def.type : BodyType::fixed;
}

void PhysicsWorld::set_body_type(BodyId id, BodyType type) {
    Impl& w = *impl_;
    BodyRec* rec = w.body(id);
    if (!rec || rec->def.type == type) return;
    rec->def.type = type;
    // The rules of which pairs report depend on the type, so every object of the body
    // re-enters the broadphase and is filtered again.
    for (std::uint32_t c : rec->colliders) {
        ColliderRec& col = w.colliders.at(c);
        // This picks out the triggers; the solid parts are renewed by rebuild_body at the end. The
        // new type is already stored, so the filtering sees it.
        if (col.object && col.in_world) {
            w.remove_collider_object(c);
            w.add_collider_object(c);
        }
    }
    w.rebuild_body(id.index);
}

float PhysicsWorld::mass(BodyId id) const {
    const BodyRec* rec = impl_->body(id);
    return rec ? rec->def.mass : 0.0f;
}

void PhysicsWorld::set_mass(BodyId id, float mass) {
    BodyRec* rec = impl_->body(id);
    if (!rec) return;
    rec->def.mass = mass;
    impl_->apply_body_settings(*rec);
}

Pose PhysicsWorld::body_pose(BodyId id) const {
    const BodyRec* rec = impl_->body(id);
    return rec ? from_bt(rec->rigid->getWorldTransform()) : Pose{};
}

// A teleport: the body is at the new pose at once, with its bounds and triggers, without waiting
// for a step.
void PhysicsWorld::set_body_pose(BodyId id, const Pose& pose) {
    Impl& w = *impl_;
    BodyRec* rec = w.body(id);
    if (!rec) return;
    btRigidBody& rigid = *rec->rigid;
    rigid.setWorldTransform(to_bt(pose));
    // Same previous pose, so a kinematic body gets no velocity from the jump.
    rigid.setInterpolationWorldTransform(rigid.getWorldTransform());
    if (rigid.isInWorld()) w.world.updateSingleAabb(&rigid);
    if (rec->def.type == BodyType::dynamic) {
        rigid.activate(true);
    } else {
        // Sleeping bodies that rested on this one would otherwise hang in the air once it has
        // gone.
        w.wake_bodies_touching(rigid);
    }
    place_colliders(w, *rec);
}

void PhysicsWorld::move_kinematic(BodyId id, const Pose& pose) {
    BodyRec* rec = impl_->body(id);
    if (!rec) return;
    if (rec->def.type != BodyType::kinematic) {
        set_body_pose(id, pose);
        return;
    }
    // Bullet derives the kinematic velocity from the previous pose at the next step.
    rec->rigid->setWorldTransform(to_bt(pose));
}

Vec3 PhysicsWorld::velocity(BodyId id) const {
    const BodyRec* rec = impl_->body(id);
    return rec ? from_bt(rec->rigid->getLinearVelocity()) : Vec3{};
}

void PhysicsWorld::set_velocity(BodyId id, Vec3 v) {
    BodyRec* rec = impl_->body(id);
    // A kinematic body's velocity comes from its poses and a fixed one has none, so neither can be
    // set.
    if (!rec || rec->def.type != BodyType::dynamic) return;
    // Bullet integrates the velocity as given; a frozen axis must never carry any.
    rec->rigid->setLinearVelocity(to_bt(v) * linear_factor(*rec));
    // A sleeping body is not integrated, so without waking it the new velocity would have no
    // effect.
    rec->rigid->activate(true);
}

Vec3 PhysicsWorld::angular_velocity(BodyId id) const {
    const BodyRec* rec = impl_->body(id);
    return rec ? from_bt(rec->rigid->getAngularVelocity()) : Vec3{};
}

void PhysicsWorld::set_angular_velocity(BodyId id, Vec3 v) {
    BodyRec* rec = impl_->body(id);
    if (!rec || rec->def.type != BodyType::dynamic) return;
    rec->rigid->setAngularVelocity(to_bt(v) * rec->rigid->getAngularFactor());
    rec->rigid->activate(true);
}

Constraints PhysicsWorld::constraints(BodyId id) const {
    const BodyRec* rec = impl_->body(id);
    return rec ? rec->def.constraints : Constraints::none;
}

void PhysicsWorld::set_constraints(BodyId id, Constraints c) {
    BodyRec* rec = impl_->body(id);
    if (!rec) return;
    rec->def.constraints = c;
    // The new factors must be in place before the velocities are masked with them. A body falling
    // at 4 m/s whose y axis is frozen stops at once instead of drifting on.
    impl_->apply_body_settings(*rec);
    btRigidBody& rigid = *rec->rigid;
    rigid.setLinearVelocity(rigid.getLinearVelocity() * rigid.getLinearFactor());
    rigid.setAngularVelocity(rigid.getAngularVelocity() * rigid.getAngularFactor());
}

void PhysicsWorld::set_use_gravity(BodyId id, bool use_gravity) {
    BodyRec* rec = impl_->body(id);
    if (!rec) return;
    rec->def.use_gravity = use_gravity;
    impl_->apply_body_settings(*rec);
}

bool PhysicsWorld::is_sleeping(BodyId id) const {
    const BodyRec* rec = impl_->body(id);
    // A body that is merely about to fall asleep still counts as awake.
    return rec && rec->rigid->getActivationState() == ISLAND_SLEEPING;
}

void PhysicsWorld::wake_up(BodyId id) {
    BodyRec* rec = impl_->body(id);
    if (rec && rec->def.type == BodyType::dynamic) rec->rigid->activate(true);
}

}  // namespace qs::physics
