/*
 * Sets up the Bullet world and keeps its objects in line with the collider and body records. A
 * solid collider on a body goes into that body's shape through rebuild_body, while triggers and
 * bodiless colliders get a collision object of their own. Both kinds of object carry a table tag
 * and a slot index, which lead from Bullet's callbacks and contact points back to the records.
 * Pairs are judged twice: may_pair filters whole objects in the broadphase, then resolve and
 * classify settle which colliders touch and how. Changes to shape, type or layers reach Bullet by
 * taking the object out and adding it again.
 */
#include "engine/physics/internal/world_impl.h"

#include <algorithm>

#include "engine/physics/internal/bullet_convert.h"

namespace qs::physics {

namespace {

// With the bits set in both group and mask, Bullet's own masks decide nothing and the layers are
// left to the pair filter.
constexpr int kAllGroups = -1;

// The w of a unit quaternion is the cosine of half the angle, so a value this close to 1 means
// practically no rotation.
bool is_identity(const btTransform& t) {
    return t.getOrigin().fuzzyZero() && t.getRotation().getW() > 1.0f - 1e-7f;
}

}  // namespace

PhysicsWorld::Impl::Impl(const WorldDef& d) : def(d) {
    world.setGravity(to_bt(def.gravity));
    // A setting of zero or less still gets one solver pass.
    world.getSolverInfo().m_numIterations = std::max(1, def.solver_iterations);
    // Static colliders never move unless teleported, and a teleport refreshes its own
    // bounds, so Bullet need not recompute hundreds of static boxes every step.
    world.setForceUpdateAllAabbs(false);
    // Bullet asks the filter when two bounds start to overlap and then keeps the accepted pair, so
    // it is installed before the first object is added.
    broadphase.getOverlappingPairCache()->setOverlapFilterCallback(&filter);
    // Room for a busy level's touching pairs and events from the start, so that a frame
    // in which more things touch than ever before (a guard closing in on the player
    // among walkers and triggers) does not grow them in the middle of play.
    previous.reserve(512);
    current.reserve(512);
    kept.reserve(512);
    events.reserve(512);
    pending.reserve(64);
}

// Bodies and colliders are declared after the world and so are destroyed before it, which would
// leave it holding dangling pointers. Going from the back means each removal takes the last entry
// and shifts nothing still to be visited.
PhysicsWorld::Impl::~Impl() {
    // Bullet's world walks its objects when it dies; they must leave it while alive.
    for (int i = world.getNumCollisionObjects() - 1; i >= 0; --i) {
        btCollisionObject* object = world.getCollisionObjectArray()[i];
        if (btRigidBody* rigid = btRigidBody::upcast(object)) {
            world.removeRigidBody(rigid);
        } else {
            world.removeCollisionObject(object);
        }
    }
}

// Builds the shape around its own origin; the offset comes from shape_frame. Sizes are clamped to
// kMinSize, so zero or negative input still gives a valid shape.
std::unique_ptr<btCollisionShape> PhysicsWorld::Impl::make_shape(const Shape& shape) {
    constexpr float kMinSize = 1e-3f;
    switch (shape.kind) {
        case ShapeKind::box: {
            btVector3 half(std::max(shape.size.x, kMinSize) * 0.5f, std::max(shape.size.y, kMinSize) * 0.5f,
                           std::max(shape.size.z, kMinSize) * 0.5f);
            auto box = std::make_unique<btBoxShape>(half);
            // Bullet's box margin sits inside the box; thin boxes need a thinner one.
            box->setMargin(std::min(0.04f, 0.2f * half[half.minAxis()]));
            return box;
        }
        case ShapeKind::sphere:
            return std::make_unique<btSphereShape>(std::max(shape.radius, kMinSize));
        case ShapeKind::capsule: {
            float r = std::max(shape.radius, kMinSize);
            // Bullet's capsule height is the straight part only.
            float straight = std::max(0.0f, shape.height - 2.0f * r);
            switch (shape.axis) {
                case Axis::x: return std::make_unique<btCapsuleShapeX>(r, straight);
                case Axis::z: return std::make_unique<btCapsuleShapeZ>(r, straight);
                // Bullet's plain capsule already stands along y, so this case falls out to the
                // return below.
                case Axis::y: break;
            }
            return std::make_unique<btCapsuleShape>(r, straight);
        }
    }
    // A kind the switch does not handle gets a ball rather than a null shape, which callers would
    // hand to Bullet.
    return std::make_unique<btSphereShape>(0.5f);
}

btTransform PhysicsWorld::Impl::shape_frame(const ColliderDef& d) {
    btTransform centre(btQuaternion::getIdentity(), to_bt(d.shape.centre));
    // The centre is applied first and so turns with the pose: a centre of (1, 0, 0) under a pose
    // at (0, 1, 0) turned 90° about y ends up at (0, 1, -1).
    return to_bt(d.pose) * centre;
}

btTransform PhysicsWorld::Impl::body_transform(std::uint32_t body_slot) const {
    return bodies.at(body_slot).rigid->getWorldTransform();
}

// Writes the body's definition into its rigid body. rebuild_body calls this after setting the
// shape, from which the inertia is derived, and before adding the body, because Bullet sorts
// bodies by their static flag on entry.
void PhysicsWorld::Impl::apply_body_settings(BodyRec& rec) {
    btRigidBody& rigid = *rec.rigid;
    const BodyDef& d = rec.def;
    // Both type bits are cleared first, so a body that changed type does not keep the old one.
    int flags = rigid.getCollisionFlags() & ~(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_KINEMATIC_OBJECT);
    if (d.type == BodyType::kinematic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    if (d.type == BodyType::fixed) flags |= btCollisionObject::CF_STATIC_OBJECT;
    rigid.setCollisionFlags(flags);

    if (d.type == BodyType::dynamic) {
        btCollisionShape* shape = rigid.getCollisionShape();
        btVector3 inertia(0, 0, 0);
        // Bullet reads a mass of 0 as immovable, hence the floor. add_force uses the same floor,
        // so its multiplication by mass cancels out.
        float mass = std::max(d.mass, 1e-4f);
        if (shape == &empty_shape) {
            // No solid collider, no extent to derive inertia from: a 0.5 m ball's will do.
            inertia.setValue(0.1f * mass, 0.1f * mass, 0.1f * mass);
        } else {
            shape->calculateLocalInertia(mass, inertia);
        }
        rigid.setMassProps(mass, inertia);
    } else {
        // Zero mass makes the body immovable to the solver; clearing the velocities drops any
        // speed left from a time as a dynamic body.
        rigid.setMassProps(0, btVector3(0, 0, 0));
        rigid.setLinearVelocity(btVector3(0, 0, 0));
        rigid.setAngularVelocity(btVector3(0, 0, 0));
    }
    // setMassProps changes the local inertia; this carries it into world space at the current
    // rotation.
    rigid.updateInertiaTensor();
    rigid.setDamping(d.linear_damping, d.angular_damping);

    auto c = d.constraints;
    // A factor of 0 cancels forces and impulses along that world axis.
    rigid.setLinearFactor(btVector3(has(c, Constraints::freeze_position_x) ? 0 : 1,
                                    has(c, Constraints::freeze_position_y) ? 0 : 1,
                                    has(c, Constraints::freeze_position_z) ? 0 : 1));
    rigid.setAngularFactor(btVector3(has(c, Constraints::freeze_rotation_x) ? 0 : 1,
                                     has(c, Constraints::freeze_rotation_y) ? 0 : 1,
                                     has(c, Constraints::freeze_rotation_z) ? 0 : 1));

    // Without the flag, adding a dynamic body to the world would overwrite its gravity with the
    // world's.
    int rflags = rigid.getFlags();
    if (d.use_gravity) rflags &= ~BT_DISABLE_WORLD_GRAVITY; else rflags |= BT_DISABLE_WORLD_GRAVITY;
    rigid.setFlags(rflags);
    // Bullet stores gravity as a force worked out from the current mass, so this has to follow
    // setMassProps.
    rigid.setGravity(d.use_gravity && d.type == BodyType::dynamic ? world.getGravity() : btVector3(0, 0, 0));

    // Kinematic bodies must stay awake or Bullet stops deriving their velocity.
    bool sleepy = d.type == BodyType::dynamic && d.allow_sleep;
    // The forced call is needed because the ordinary setter ignores changes once deactivation is
    // disabled, and a body turned dynamic again could then not sleep.
    if (d.type == BodyType::fixed) {
        rigid.forceActivationState(ISLAND_SLEEPING);
    } else {
        rigid.forceActivationState(sleepy ? ACTIVE_TAG : DISABLE_DEACTIVATION);
    }
    rigid.setDeactivationTime(0);
}

// Regathers the body's solid colliders that are marked in_world, picks a shape for them and puts
// the body back. Anything that changes those colliders must update their records first.
void PhysicsWorld::Impl::rebuild_body(std::uint32_t body_slot) {
    BodyRec& rec = bodies.at(body_slot);
    btRigidBody& rigid = *rec.rigid;
    // Leaving the world drops the body's cached pairs, so the filter judges it afresh with the new
    // layers. It also keeps Bullet off the old compound while that is replaced.
    if (rigid.isInWorld()) world.removeRigidBody(&rigid);

    rec.children.clear();
    rec.direct = kNoSlot;
    rec.layer_bits = 0;
    rec.layer_meets = 0;
    std::uint32_t only = kNoSlot;
    int solid = 0;
    for (std::uint32_t c : rec.colliders) {
        const ColliderRec& col = colliders.at(c);
        if (col.def.trigger || !col.in_world) continue;
        ++solid;
        // Holds the last solid collider found, and is used just when the count is one.
        only = c;
        rec.layer_bits |= layer_bit(col.def.layer);
        rec.layer_meets |= def.layers.row(col.def.layer);
    }

    float friction = 0.6f, restitution = 0.0f;
    if (solid == 1 && is_identity(shape_frame(colliders.at(only).def))) {
        // The common case, one collider on the body's own object: no compound needed.
        rec.compound.reset();
        rec.direct = only;
        rigid.setCollisionShape(colliders.at(only).shape.get());
    } else if (solid > 0) {
        // The compound does not own its child shapes; they stay with the collider records and must
        // outlive it.
        rec.compound = std::make_unique<btCompoundShape>(true, solid);
        for (std::uint32_t c : rec.colliders) {
            const ColliderRec& col = colliders.at(c);
            if (col.def.trigger || !col.in_world) continue;
            rec.compound->addChildShape(shape_frame(col.def), col.shape.get());
            // Pushed in step with addChildShape, so a child index from a contact point is also an
            // index into this list.
            rec.children.push_back(c);
        }
        rigid.setCollisionShape(rec.compound.get());
    } else {
        rec.compound.reset();
        rigid.setCollisionShape(&empty_shape);
    }
    // Bullet keeps one material per object: the body takes its first solid collider's.
    if (solid > 0) {
        const ColliderRec& first = colliders.at(rec.direct != kNoSlot ? rec.direct : rec.children.front());
        friction = first.def.friction;
        restitution = first.def.restitution;
    }
    rigid.setFriction(friction);
    rigid.setRestitution(restitution);

    apply_body_settings(rec);
    world.addRigidBody(&rigid, kAllGroups, kAllGroups);
    // Bodies asleep against a fixed body would not notice that its shape or place had changed.
    if (rec.def.type == BodyType::fixed) wake_bodies_touching(rigid);
}

// Does nothing for a collider that is disabled or already in the world, so repeated calls add no
// second entry to body_triggers.
void PhysicsWorld::Impl::add_collider_object(std::uint32_t slot) {
    ColliderRec& col = colliders.at(slot);
    if (!col.def.enabled || col.in_world) return;
    if (col.body != kNoSlot && !col.def.trigger) {
        // Set before the rebuild, which skips colliders not marked as in the world.
        col.in_world = true;
        rebuild_body(col.body);
        return;
    }
    // An object left from an earlier removal is reused, its settings written again below.
    if (!col.object) {
        col.object = std::make_unique<btCollisionObject>();
        col.object->setUserIndex(kTagCollider);
        col.object->setUserIndex2(static_cast<int>(slot));
    }
    btCollisionObject& obj = *col.object;
    obj.setCollisionShape(col.shape.get());
    obj.setFriction(col.def.friction);
    obj.setRestitution(col.def.restitution);
    int flags = 0;
    if (col.def.trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    const bool follows_body = col.body != kNoSlot && bodies.at(col.body).def.type != BodyType::fixed;
    if (col.body != kNoSlot) {
        obj.setWorldTransform(body_transform(col.body) * shape_frame(col.def));
        if (follows_body) body_triggers.push_back(slot);
    } else {
        obj.setWorldTransform(shape_frame(col.def));
    }
    // Keeping both transforms equal leaves no trace of a reused object's former place.
    obj.setInterpolationWorldTransform(obj.getWorldTransform());
    if (follows_body) {
        // Kinematic and awake, so Bullet refreshes its bounds as it follows the body.
        flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
        obj.setCollisionFlags(flags);
        obj.forceActivationState(DISABLE_DEACTIVATION);
    } else {
        // Static and asleep: never re-tested against sleeping bodies, whose contacts
        // with it then hold until either moves.
        flags |= btCollisionObject::CF_STATIC_OBJECT;
        obj.setCollisionFlags(flags);
        obj.forceActivationState(ISLAND_SLEEPING);
    }
    world.addCollisionObject(&obj, kAllGroups, kAllGroups);
    col.in_world = true;
    if (!follows_body) wake_bodies_touching(obj);
}

// Takes the collider out of the simulation but keeps its record, shape and object, so
// add_collider_object can bring it back.
void PhysicsWorld::Impl::remove_collider_object(std::uint32_t slot) {
    ColliderRec& col = colliders.at(slot);
    if (!col.in_world) return;
    // Cleared first, so that rebuild_body leaves this collider out of the new shape.
    col.in_world = false;
    if (col.object) {
        world.removeCollisionObject(col.object.get());
        auto it = std::find(body_triggers.begin(), body_triggers.end(), slot);
        // Triggers on fixed bodies and bodiless colliders are not in the list. The last entry
        // fills the gap, so the list's order is not kept.
        if (it != body_triggers.end()) {
            *it = body_triggers.back();
            body_triggers.pop_back();
        }
    } else if (col.body != kNoSlot) {
        rebuild_body(col.body);
    }
}

// Makes Bullet ask the pair filter again about everything, since accepted pairs are cached. Solid
// colliders on bodies have no object of their own and are covered by the second loop, which also
// recomputes the layer masks.
void PhysicsWorld::Impl::readd_everything() {
    for (std::uint32_t c = 0; c < colliders.capacity(); ++c) {
        if (!colliders.alive(c)) continue;
        ColliderRec& col = colliders.at(c);
        if (col.object && col.in_world) {
            remove_collider_object(c);
            add_collider_object(c);
        }
    }
    for (std::uint32_t b = 0; b < bodies.capacity(); ++b) {
        if (bodies.alive(b)) rebuild_body(b);
    }
}

// Wakes dynamic bodies whose bounds overlap the object's. Bounds are looser than shapes, so a body
// merely close by may wake too.
void PhysicsWorld::Impl::wake_bodies_touching(const btCollisionObject& object) {
    struct Waker : btBroadphaseAabbCallback {
        bool process(const btBroadphaseProxy* proxy) override {
            auto* other = static_cast<btCollisionObject*>(proxy->m_clientObject);
            if (btRigidBody* rigid = btRigidBody::upcast(other); rigid && !rigid->isStaticOrKinematicObject()) {
                rigid->activate(true);
            }
            return true;
        }
    } waker;
    btVector3 lo, hi;
    object.getCollisionShape()->getAabb(object.getWorldTransform(), lo, hi);
    broadphase.aabbTest(lo, hi, waker);
}

// Turns a Bullet object and child index into a collider slot. A body whose compound holds
// colliders 5 and 7 gives 7 for child 1; a body with no solid collider gives kNoSlot, and
// collect_touching skips the point.
std::uint32_t PhysicsWorld::Impl::resolve(const btCollisionObject* object, int child) const {
    std::uint32_t slot = static_cast<std::uint32_t>(object->getUserIndex2());
    if (object->getUserIndex() == kTagCollider) return slot;
    const BodyRec& rec = bodies.at(slot);
    if (rec.direct != kNoSlot) return rec.direct;
    if (child >= 0 && static_cast<std::size_t>(child) < rec.children.size()) return rec.children[child];
    return kNoSlot;
}

// Decides what a touch between two colliders counts as. A trigger needs a dynamic or kinematic
// body on either side, a solid contact needs a dynamic one: a kinematic door against a bodiless
// wall gives none, but against a bodiless trigger gives trigger.
PairKind PhysicsWorld::Impl::classify(std::uint32_t a, std::uint32_t b) const {
    const ColliderRec& ca = colliders.at(a);
    const ColliderRec& cb = colliders.at(b);
    // Two bodiless colliders both hold kNoSlot, which must not count as sharing a body.
    if (ca.body != kNoSlot && ca.body == cb.body) return PairKind::none;
    if (!def.layers.collide(ca.def.layer, cb.def.layer)) return PairKind::none;
    auto moving = [&](const ColliderRec& c) {
        return c.body != kNoSlot && bodies.at(c.body).def.type != BodyType::fixed;
    };
    auto dynamic = [&](const ColliderRec& c) {
        return c.body != kNoSlot && bodies.at(c.body).def.type == BodyType::dynamic;
    };
    if (ca.def.trigger || cb.def.trigger) return moving(ca) || moving(cb) ? PairKind::trigger : PairKind::none;
    return dynamic(ca) || dynamic(cb) ? PairKind::contact : PairKind::none;
}

// Applies the rules of classify() to whole objects. It may let through more than classify()
// accepts, but a pair refused here yields no contact points, so a rule loosened there must be
// loosened here too.
bool PhysicsWorld::Impl::may_pair(const btCollisionObject* a, const btCollisionObject* b) const {
    // A summary of each object; a body's compound stands for all its solid colliders, so
    // layers are unions here and classify() settles each collider pair later.
    struct Side {
        std::uint32_t body = kNoSlot;
        std::uint32_t bits = 0, meets = 0;
        bool trigger = false, moving = false, dynamic = false;
    };
    auto side = [&](const btCollisionObject* o) {
        Side s;
        std::uint32_t slot = static_cast<std::uint32_t>(o->getUserIndex2());
        if (o->getUserIndex() == kTagBody) {
            const BodyRec& rec = bodies.at(slot);
            s.body = slot;
            s.bits = rec.layer_bits;
            s.meets = rec.layer_meets;
        } else {
            const ColliderRec& col = colliders.at(slot);
            s.body = col.body;
            s.bits = layer_bit(col.def.layer);
            s.meets = def.layers.row(col.def.layer);
            s.trigger = col.def.trigger;
        }
        if (s.body != kNoSlot) {
            BodyType t = bodies.at(s.body).def.type;
            s.moving = t != BodyType::fixed;
            s.dynamic = t == BodyType::dynamic;
        }
        return s;
    };
    Side sa = side(a), sb = side(b);
    if (sa.body != kNoSlot && sa.body == sb.body) return false;
    // A body without solid colliders has both masks at zero and pairs with nothing.
    if ((sa.meets & sb.bits) == 0) return false;
    if (sa.trigger || sb.trigger) return sa.moving || sb.moving;
    return sa.dynamic || sb.dynamic;
}

// Bullet can call this while an object is being added, so its tag, slot and layer masks must be
// set before that.
bool PairFilter::needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const {
    return impl_.may_pair(static_cast<const btCollisionObject*>(a->m_clientObject),
                          static_cast<const btCollisionObject*>(b->m_clientObject));
}

}  // namespace qs::physics
