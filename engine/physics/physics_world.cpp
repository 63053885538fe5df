#include "engine/physics/physics_world.h"

#include "engine/physics/internal/bullet_convert.h"
#include "engine/physics/internal/bullet_memory.h"
#include "engine/physics/internal/world_impl.h"

namespace qs::physics {

PhysicsWorld::PhysicsWorld(const WorldDef& def) : impl_((use_bullet_free_lists(), std::make_unique<Impl>(def))) {}
PhysicsWorld::~PhysicsWorld() = default;

void PhysicsWorld::set_gravity(Vec3 gravity) {
    impl_->def.gravity = gravity;
    impl_->world.setGravity(to_bt(gravity));
}

Vec3 PhysicsWorld::gravity() const { return impl_->def.gravity; }

void PhysicsWorld::set_layers_collide(int layer_a, int layer_b, bool collide) {
    if (impl_->def.layers.collide(layer_a, layer_b) == collide) return;
    impl_->def.layers.set(layer_a, layer_b, collide);
    // Bullet only asks the filter about new pairs; re-adding makes it ask again.
    impl_->readd_everything();
}

bool PhysicsWorld::layers_collide(int layer_a, int layer_b) const { return impl_->def.layers.collide(layer_a, layer_b); }

void PhysicsWorld::step(float dt) {
    Impl& w = *impl_;
    w.events.clear();
    w.events.insert(w.events.end(), w.pending.begin(), w.pending.end());
    w.pending.clear();
    if (!(dt > 0)) return;

    // Triggers on a body are separate objects; carry them to where the body is now.
    for (std::uint32_t slot : w.body_triggers) {
        ColliderRec& col = w.colliders.at(slot);
        col.object->setWorldTransform(w.body_transform(col.body) * Impl::shape_frame(col.def));
    }
    w.forget_trigger_points();
    // No sub-stepping: the runtime already calls us once per fixed step.
    w.world.stepSimulation(dt, 0, dt);
    w.collect_touching();
    w.emit_events();
}

const std::vector<PhysicsEvent>& PhysicsWorld::events() const { return impl_->events; }

}  // namespace qs::physics
