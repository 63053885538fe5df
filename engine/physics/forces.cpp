// Forces, impulses and explosions on dynamic bodies.

#include <cmath>

#include "engine/physics/internal/bullet_convert.h"
#include "engine/physics/internal/world_impl.h"
#include "engine/physics/physics_world.h"

namespace qs::physics {

void PhysicsWorld::add_force(BodyId id, Vec3 force, ForceMode mode) {
    BodyRec* rec = impl_->body(id);
    if (!rec || rec->def.type != BodyType::dynamic) return;
    btRigidBody& rigid = *rec->rigid;
    btVector3 f = to_bt(force);
    const float mass = std::max(rec->def.mass, 1e-4f);
    // Bullet clears accumulated forces after every step, so the continuous modes act for
    // exactly one fixed step, as a force added once in a fixed update does.
    switch (mode) {
        case ForceMode::force: rigid.applyCentralForce(f); break;
        case ForceMode::acceleration: rigid.applyCentralForce(f * mass); break;
        case ForceMode::impulse: rigid.applyCentralImpulse(f); break;
        case ForceMode::velocity_change: rigid.applyCentralImpulse(f * mass); break;
    }
    rigid.activate(true);
}

void PhysicsWorld::add_explosion_force(BodyId id, float force, Vec3 centre, float radius, float upwards_modifier,
                                       ForceMode mode) {
    const BodyRec* rec = impl_->body(id);
    if (!rec || rec->def.type != BodyType::dynamic) return;
    const btVector3 position = rec->rigid->getWorldTransform().getOrigin();
    const btVector3 c = to_bt(centre);
    const float distance = position.distance(c);
    float scale = 1.0f;
    if (radius > 0) {
        if (distance >= radius) return;
        scale = 1.0f - distance / radius;
    }
    // Lowering the centre tilts the push upwards, which throws things rather than slides them.
    btVector3 away = position - (c - btVector3(0, upwards_modifier, 0));
    if (away.fuzzyZero()) away.setValue(0, 1, 0);
    add_force(id, from_bt(away.normalized() * (force * scale)), mode);
}

}  // namespace qs::physics
