// Ray casts against the physics world.

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include <cmath>

#include "engine/physics/internal/bullet_convert.h"
#include "engine/physics/internal/world_impl.h"
#include "engine/physics/physics_world.h"

namespace qs::physics {

namespace {

// Bullet casts segments, not rays. An endless ray is cut where it leaves the bounds of
// everything in the world: a fixed huge length would cost float precision in the hit.
bool clip_to_bounds(const btVector3& from, const btVector3& dir, const btVector3& lo, const btVector3& hi,
                    float& length) {
    // Distances along dir that lie inside every slab so far. Starting from [0, length] rejects a
    // box wholly behind the origin or past the requested length. With from.x 0, dir +x, length 100
    // and a box spanning x 10 to 20, the interval ends as [10, 20] and length becomes 20.
    float enter = 0, leave = length;
    for (int axis = 0; axis < 3; ++axis) {
        // Nearly parallel to this pair of faces: dividing would give huge or undefined distances,
        // so the origin is either between them for the whole ray or the box is missed.
        if (std::fabs(dir[axis]) < 1e-12f) {
            if (from[axis] < lo[axis] || from[axis] > hi[axis]) return false;
            continue;
        }
        float t0 = (lo[axis] - from[axis]) / dir[axis];
        float t1 = (hi[axis] - from[axis]) / dir[axis];
        if (t0 > t1) std::swap(t0, t1);
        enter = std::max(enter, t0);
        leave = std::min(leave, t1);
        if (enter > leave) return false;
    }
    // Only the far end is cut. The segment still starts at the ray's origin, so distances need no
    // offset.
    length = leave;
    return true;
}

// Keeps the closest hit that passes the layer and trigger filters. collider stays kNoSlot until
// one is accepted, which is how raycast tells a miss.
class NearestHit : public btCollisionWorld::RayResultCallback {
public:
    NearestHit(const PhysicsWorld::Impl& w, const Ray& ray) : w_(w), mask_(ray.layer_mask), triggers_(ray.hit_triggers) {
        // Bullet's default sub-simplex cast misses curved sides by millimetres.
        m_flags |= btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
    }

    // Coarse filter before the shape test. The second user index is a body slot under kTagBody and
    // a collider slot otherwise. A body passes if any of its layer bits match, so its children are
    // checked again in addSingleResult.
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        auto* obj = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        std::uint32_t slot = static_cast<std::uint32_t>(obj->getUserIndex2());
        if (obj->getUserIndex() == kTagBody) return (w_.bodies.at(slot).layer_bits & mask_) != 0;
        return accepts(slot);
    }

    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normal_in_world) override {
        int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
        std::uint32_t slot = w_.resolve(r.m_collisionObject, child);
        // A compound's children can sit on different layers; skip the ones masked out.
        if (slot == kNoSlot || !accepts(slot)) return m_closestHitFraction;
        // Lowering the fraction makes Bullet drop farther hits. A rejected child returns the old
        // value instead, so it does not hide what lies behind it.
        m_closestHitFraction = r.m_hitFraction;
        m_collisionObject = r.m_collisionObject;
        collider = slot;
        normal = normal_in_world ? r.m_hitNormalLocal
                                 : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        return m_closestHitFraction;
    }

    std::uint32_t collider = kNoSlot;
    btVector3 normal;

private:
    bool accepts(std::uint32_t slot) const {
        const ColliderRec& col = w_.colliders.at(slot);
        return (layer_bit(col.def.layer) & mask_) != 0 && (triggers_ || !col.def.trigger);
    }

    const PhysicsWorld::Impl& w_;
    std::uint32_t mask_;
    bool triggers_;
};

}  // namespace

std::optional<RayHit> PhysicsWorld::raycast(const Ray& ray) const {
    const Impl& w = *impl_;
    btVector3 from = to_bt(ray.origin);
    btVector3 dir = to_bt(ray.direction);
    // The negated comparison also turns away a NaN distance, which a plain "< 0" would let
    // through.
    if (dir.length2() < 1e-12f || !(ray.max_distance >= 0)) return std::nullopt;
    dir.normalize();
    float length = std::isfinite(ray.max_distance) ? ray.max_distance : std::numeric_limits<float>::max();
    btVector3 lo, hi;
    const_cast<btDbvtBroadphase&>(w.broadphase).getBroadphaseAabb(lo, hi);
    if (!clip_to_bounds(from, dir, lo - btVector3(1, 1, 1), hi + btVector3(1, 1, 1), length)) return std::nullopt;
    btVector3 to = from + dir * length;

    NearestHit hit(w, ray);
    w.world.rayTest(from, to, hit);
    if (hit.collider == kNoSlot) return std::nullopt;

    const ColliderRec& col = w.colliders.at(hit.collider);
    RayHit out;
    out.collider = w.collider_id(hit.collider);
    out.body = col.body != kNoSlot ? w.body_id(col.body) : BodyId{};
    out.user = col.def.user;
    // The fraction is of the clipped segment, not of max_distance: 0.25 of a segment cut to 20
    // gives 5.
    out.distance = hit.m_closestHitFraction * length;
    out.point = from_bt(from + dir * out.distance);
    out.normal = from_bt(hit.normal.normalized());
    return out;
}

}  // namespace qs::physics
