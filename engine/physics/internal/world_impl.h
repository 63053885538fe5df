#pragma once
// The world's private state. Only the physics sources include this (it pulls in Bullet).

#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/physics/internal/slot_pool.h"
#include "engine/physics/physics_world.h"

namespace qs::physics {

// btCollisionObject::getUserIndex() says which table getUserIndex2() indexes.
enum ObjectTag : int { kTagBody = 1, kTagCollider = 2 };

struct ColliderRec {
    ColliderDef def;
    std::uint32_t body = kNoSlot;  ///< Slot of the body it sits on, or kNoSlot.
    std::unique_ptr<btCollisionShape> shape;
    /// Its own collision object: for a collider without a body, and for a trigger on a
    /// body (a trigger cannot share the body's compound: Bullet would make it push).
    /// A solid collider on a body lives in the body's shape instead.
    std::unique_ptr<btCollisionObject> object;
    bool in_world = false;
};

struct BodyRec {
    BodyDef def;
    std::unique_ptr<btRigidBody> rigid;
    std::unique_ptr<btCompoundShape> compound;  ///< When the body's shape needs one.
    std::vector<std::uint32_t> colliders;       ///< Every collider on the body.
    std::vector<std::uint32_t> children;        ///< Collider of each compound child.
    std::uint32_t direct = kNoSlot;             ///< Collider whose shape is the body's own.
    std::uint32_t layer_bits = 0;               ///< Layers of its solid colliders.
    std::uint32_t layer_meets = 0;              ///< Layers those meet.
};

enum class PairKind : std::uint8_t { none, trigger, contact };

/// One collider pair found touching in a step; a and b are slot indices with a < b.
struct TouchingPair {
    std::uint64_t key;
    PairKind kind;
    Vec3 point;
    Vec3 normal;
};

class PairFilter : public btOverlapFilterCallback {
public:
    explicit PairFilter(const PhysicsWorld::Impl& impl) : impl_(impl) {}
    bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override;

private:
    const PhysicsWorld::Impl& impl_;
};

struct PhysicsWorld::Impl {
    explicit Impl(const WorldDef& def);
    ~Impl();

    WorldDef def;
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
    PairFilter filter{*this};
    btEmptyShape empty_shape;  ///< Shape of a body with no solid collider.

    SlotPool<BodyRec> bodies;
    SlotPool<ColliderRec> colliders;
    std::vector<std::uint32_t> body_triggers;  ///< Triggers that follow a body each step.

    std::vector<TouchingPair> previous;  ///< Pairs touching after the last step, sorted.
    std::vector<TouchingPair> current;
    std::vector<TouchingPair> kept;      ///< Pairs without points this step that are still within the offset.
    std::vector<PhysicsEvent> events;
    std::vector<PhysicsEvent> pending;   ///< Exits of non-silent removals, for the next step.

    // Lookups; null for stale ids.
    BodyRec* body(BodyId id) { return bodies.find(id.index, id.generation); }
    const BodyRec* body(BodyId id) const { return bodies.find(id.index, id.generation); }
    ColliderRec* collider(ColliderId id) { return colliders.find(id.index, id.generation); }
    const ColliderRec* collider(ColliderId id) const { return colliders.find(id.index, id.generation); }
    ColliderId collider_id(std::uint32_t slot) const { return {slot, colliders.generation(slot)}; }
    BodyId body_id(std::uint32_t slot) const { return {slot, bodies.generation(slot)}; }

    // Shapes and placement.
    static std::unique_ptr<btCollisionShape> make_shape(const Shape& shape);
    /// Transform of the collider's shape in its body's frame, or in the world without a body.
    static btTransform shape_frame(const ColliderDef& def);
    btTransform body_transform(std::uint32_t body_slot) const;

    // Membership in the Bullet world.
    void rebuild_body(std::uint32_t body_slot);
    void add_collider_object(std::uint32_t collider_slot);
    void remove_collider_object(std::uint32_t collider_slot);
    void readd_everything();
    void wake_bodies_touching(const btCollisionObject& object);
    void apply_body_settings(BodyRec& rec);

    // Pairs and events.
    /// The collider a contact point on `object` belongs to (`child` for compounds).
    std::uint32_t resolve(const btCollisionObject* object, int child) const;
    PairKind classify(std::uint32_t a, std::uint32_t b) const;
    bool may_pair(const btCollisionObject* a, const btCollisionObject* b) const;
    /// Ends every pair of the collider, with exit events next step unless silent.
    void drop_pairs(std::uint32_t collider_slot, bool silent);
    void forget_trigger_points();
    void collect_touching();
    /// Where a collider's convex shape is in the world; false when it has none in the world.
    bool convex_in_world(std::uint32_t collider_slot, const btConvexShape*& shape, btTransform& at) const;
    /// Whether a solid pair is still within the contact offset, measured.
    bool within_offset(const TouchingPair& pair) const;
    void emit_events();
    PhysicsEvent make_event(EventKind kind, const TouchingPair& pair) const;
};

inline std::uint64_t pair_key(std::uint32_t a, std::uint32_t b) {
    return a < b ? (std::uint64_t{a} << 32) | b : (std::uint64_t{b} << 32) | a;
}
inline std::uint32_t key_low(std::uint64_t key) { return static_cast<std::uint32_t>(key >> 32); }
inline std::uint32_t key_high(std::uint64_t key) { return static_cast<std::uint32_t>(key); }

}  // namespace qs::physics
