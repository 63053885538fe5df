// Colliders of the physics world: creation, removal, switching on and off, reshaping.

#include <algorithm>

#include "engine/physics/internal/bullet_convert.h"
#include "engine/physics/internal/world_impl.h"
#include "engine/physics/physics_world.h"

namespace qs::physics {

namespace {

// Takes the collider out of Bullet and rebuilds it from its definition, for changes
// Bullet cannot take in place (shape, trigger flag, layer).
void reinsert(PhysicsWorld::Impl& w, std::uint32_t slot) {
    ColliderRec& col = w.colliders.at(slot);
    bool was_in = col.in_world;
    w.remove_collider_object(slot);
    if (was_in) w.add_collider_object(slot);
}

}  // namespace

ColliderId PhysicsWorld::create_collider(const ColliderDef& def, BodyId body) {
    Impl& w = *impl_;
    ColliderRec rec;
    rec.def = def;
    rec.def.layer = std::clamp(def.layer, 0, kLayerCount - 1);
    rec.shape = Impl::make_shape(def.shape);
    BodyRec* b = w.body(body);
    rec.body = b ? body.index : kNoSlot;
    std::uint32_t slot = w.colliders.insert(std::move(rec));
    if (b) b->colliders.push_back(slot);
    w.add_collider_object(slot);
    return w.collider_id(slot);
}

void PhysicsWorld::remove_collider(ColliderId id, bool silent) {
    Impl& w = *impl_;
    ColliderRec* col = w.collider(id);
    if (!col) return;
    w.drop_pairs(id.index, silent);
    const std::uint32_t body = col->body;
    const bool in_compound = body != kNoSlot && !col->object && col->in_world;
    if (col->object) w.remove_collider_object(id.index);
    col->in_world = false;
    if (body != kNoSlot) {
        auto& list = w.bodies.at(body).colliders;
        list.erase(std::find(list.begin(), list.end(), id.index));
        if (in_compound) w.rebuild_body(body);
    }
    w.colliders.erase(id.index);
}

bool PhysicsWorld::valid(ColliderId id) const { return impl_->collider(id) != nullptr; }

void PhysicsWorld::set_enabled(ColliderId id, bool enabled, bool silent) {
    Impl& w = *impl_;
    ColliderRec* col = w.collider(id);
    if (!col || col->def.enabled == enabled) return;
    if (enabled) {
        col->def.enabled = true;
        w.add_collider_object(id.index);
    } else {
        // Forget its pairs now: if it is switched on again inside a volume, it enters anew.
        w.drop_pairs(id.index, silent);
        w.remove_collider_object(id.index);
        col->def.enabled = false;
    }
}

bool PhysicsWorld::enabled(ColliderId id) const {
    const ColliderRec* col = impl_->collider(id);
    return col && col->def.enabled;
}

void PhysicsWorld::set_trigger(ColliderId id, bool trigger) {
    Impl& w = *impl_;
    ColliderRec* col = w.collider(id);
    if (!col || col->def.trigger == trigger) return;
    bool was_in = col->in_world;
    w.remove_collider_object(id.index);
    col->def.trigger = trigger;
    if (col->body != kNoSlot && !trigger && col->object) {
        // Now solid: it joins the body's shape and its own object goes.
        col->object.reset();
    }
    if (was_in) w.add_collider_object(id.index);
}

bool PhysicsWorld::is_trigger(ColliderId id) const {
    const ColliderRec* col = impl_->collider(id);
    return col && col->def.trigger;
}

void PhysicsWorld::set_layer(ColliderId id, int layer) {
    ColliderRec* col = impl_->collider(id);
    if (!col) return;
    col->def.layer = std::clamp(layer, 0, kLayerCount - 1);
    reinsert(*impl_, id.index);
}

int PhysicsWorld::layer(ColliderId id) const {
    const ColliderRec* col = impl_->collider(id);
    return col ? col->def.layer : kDefaultLayer;
}

void PhysicsWorld::set_shape(ColliderId id, const Shape& shape) {
    Impl& w = *impl_;
    ColliderRec* col = w.collider(id);
    // A shape set again as it was (a sense whose radius eases to where it already is)
    // keeps its collision object and broadphase entry: rebuilding them allocates.
    if (!col || col->def.shape == shape) return;
    if (col->object && col->def.shape.kind == ShapeKind::sphere && shape.kind == ShapeKind::sphere &&
        col->def.shape.centre == shape.centre) {
        // A sphere that grows or shrinks (the player's senses, a blast) does so in place.
        col->def.shape = shape;
        static_cast<btSphereShape&>(*col->shape).setUnscaledRadius(std::max(shape.radius, 1e-3f));
        if (col->in_world) {
            w.world.updateSingleAabb(col->object.get());
            w.wake_bodies_touching(*col->object);
        }
        return;
    }
    bool was_in = col->in_world;
    w.remove_collider_object(id.index);
    col->def.shape = shape;
    col->shape = Impl::make_shape(shape);
    if (was_in) w.add_collider_object(id.index);
}

Shape PhysicsWorld::shape(ColliderId id) const {
    const ColliderRec* col = impl_->collider(id);
    return col ? col->def.shape : Shape{};
}

BodyId PhysicsWorld::body_of(ColliderId id) const {
    const ColliderRec* col = impl_->collider(id);
    return col && col->body != kNoSlot ? impl_->body_id(col->body) : BodyId{};
}

std::uint64_t PhysicsWorld::user(ColliderId id) const {
    const ColliderRec* col = impl_->collider(id);
    return col ? col->def.user : 0;
}

Pose PhysicsWorld::collider_pose(ColliderId id) const {
    const ColliderRec* col = impl_->collider(id);
    if (!col) return {};
    if (col->body == kNoSlot) return col->def.pose;
    return from_bt(impl_->body_transform(col->body) * to_bt(col->def.pose));
}

void PhysicsWorld::set_collider_pose(ColliderId id, const Pose& pose) {
    Impl& w = *impl_;
    ColliderRec* col = w.collider(id);
    if (!col) return;
    if (col->body != kNoSlot) {
        set_body_pose(w.body_id(col->body), from_bt(to_bt(pose) * to_bt(col->def.pose).inverse()));
        return;
    }
    col->def.pose = pose;
    if (!col->in_world) return;
    btCollisionObject& obj = *col->object;
    obj.setWorldTransform(Impl::shape_frame(col->def));
    obj.setInterpolationWorldTransform(obj.getWorldTransform());
    w.world.updateSingleAabb(&obj);
    w.wake_bodies_touching(obj);
}

void PhysicsWorld::set_collider_local_pose(ColliderId id, const Pose& local) {
    Impl& w = *impl_;
    ColliderRec* col = w.collider(id);
    if (!col || col->body == kNoSlot || col->def.pose == local) return;
    col->def.pose = local;
    if (!col->in_world) return;
    if (col->object) {
        col->object->setWorldTransform(w.body_transform(col->body) * Impl::shape_frame(col->def));
        w.world.updateSingleAabb(col->object.get());
        return;
    }
    // A part of a compound moved (a limb, a swinging blade): it moves in place, as
    // rebuilding the compound every step would allocate.
    BodyRec& rec = w.bodies.at(col->body);
    if (rec.compound) {
        const auto& children = rec.children;
        for (std::size_t i = 0; i < children.size(); ++i)
            if (children[i] == id.index) {
                rec.compound->updateChildTransform(static_cast<int>(i), Impl::shape_frame(col->def), true);
                w.world.updateSingleAabb(rec.rigid.get());
                rec.rigid->activate();
                return;
            }
    }
    w.rebuild_body(col->body);
}

}  // namespace qs::physics
