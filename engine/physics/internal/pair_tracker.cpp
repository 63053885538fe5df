// Turning Bullet's contact manifolds into enter / stay / exit events. Each step the
// touching collider pairs are gathered into a sorted list and merged against the
// previous step's list; both lists keep their capacity, so steady state allocates nothing.

#include <algorithm>

#include <BulletCollision/NarrowPhaseCollision/btGjkEpaPenetrationDepthSolver.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkPairDetector.h>
#include <BulletCollision/NarrowPhaseCollision/btPointCollector.h>
#include <BulletCollision/NarrowPhaseCollision/btVoronoiSimplexSolver.h>

#include "engine/physics/internal/bullet_convert.h"
#include "engine/physics/internal/world_impl.h"

namespace qs::physics {

void PhysicsWorld::Impl::forget_trigger_points() {
    // Bullet keeps a manifold's points while they do not drift sideways, and a trigger
    // never pushes back, so a point made on the way in stays, ever deeper, after the
    // shapes have parted along the normal. A trigger pair must show only this step's
    // points. Pairs Bullet will not re-test this step (both asleep) keep theirs.
    const int manifolds = dispatcher.getNumManifolds();
    for (int m = 0; m < manifolds; ++m) {
        btPersistentManifold* manifold = dispatcher.getManifoldByIndexInternal(m);
        if (manifold->getNumContacts() == 0) continue;
        const btCollisionObject* o0 = manifold->getBody0();
        const btCollisionObject* o1 = manifold->getBody1();
        if (((o0->getCollisionFlags() | o1->getCollisionFlags()) & btCollisionObject::CF_NO_CONTACT_RESPONSE) == 0) {
            continue;
        }
        if (o0->isActive() || o1->isActive()) manifold->clearManifold();
    }
}

void PhysicsWorld::Impl::collect_touching() {
    current.clear();
    const float offset = def.contact_offset;
    const int manifolds = dispatcher.getNumManifolds();
    for (int m = 0; m < manifolds; ++m) {
        const btPersistentManifold* manifold = dispatcher.getManifoldByIndexInternal(m);
        const int points = manifold->getNumContacts();
        if (points == 0) continue;
        const btCollisionObject* o0 = manifold->getBody0();
        const btCollisionObject* o1 = manifold->getBody1();
        // Only a compound's points can name different colliders; otherwise one point decides.
        const bool compound = o0->getCollisionShape()->isCompound() || o1->getCollisionShape()->isCompound();
        for (int p = 0; p < points; ++p) {
            const btManifoldPoint& pt = manifold->getContactPoint(p);
            if (pt.getDistance() > offset) continue;
            std::uint32_t c0 = resolve(o0, pt.m_index0);
            std::uint32_t c1 = resolve(o1, pt.m_index1);
            if (c0 == kNoSlot || c1 == kNoSlot) continue;
            PairKind kind = classify(c0, c1);
            if (kind == PairKind::none) continue;
            // The normal Bullet gives is on body 1 pointing to body 0; events want it on b.
            const bool flipped = c0 > c1;
            Vec3 point = from_bt(flipped ? pt.getPositionWorldOnA() : pt.getPositionWorldOnB());
            Vec3 normal = from_bt(flipped ? -pt.m_normalWorldOnB : pt.m_normalWorldOnB);
            current.push_back({pair_key(c0, c1), kind, point, normal});
            if (!compound) break;
        }
    }
    std::sort(current.begin(), current.end(),
              [](const TouchingPair& a, const TouchingPair& b) { return a.key < b.key; });
    current.erase(std::unique(current.begin(), current.end(),
                              [](const TouchingPair& a, const TouchingPair& b) { return a.key == b.key; }),
                  current.end());

    // Bullet's box-box test reports points only while the boxes overlap, and starts each
    // step afresh; a body held flush on a box (a height lock on a raft's deck, each
    // teleport rounding its height a hair up or down) would part from it and touch it
    // again step after step, and each parting is an exit: the raft lets go of its rider
    // over the water. Touching means within the contact offset whatever the shapes, so a
    // solid pair that touched and has no point now is measured before it is let go.
    kept.clear();
    auto now = current.begin();
    for (const TouchingPair& p : previous) {
        if (p.kind != PairKind::contact) continue;
        now = std::lower_bound(now, current.end(), p.key, [](const TouchingPair& t, std::uint64_t k) { return t.key < k; });
        if (now != current.end() && now->key == p.key) continue;
        if (within_offset(p)) kept.push_back(p);
    }
    if (kept.empty()) return;
    current.insert(current.end(), kept.begin(), kept.end());
    std::sort(current.begin(), current.end(),
              [](const TouchingPair& a, const TouchingPair& b) { return a.key < b.key; });
}

bool PhysicsWorld::Impl::convex_in_world(std::uint32_t slot, const btConvexShape*& shape, btTransform& at) const {
    const ColliderRec& col = colliders.at(slot);
    if (!col.in_world || !col.shape || !col.shape->isConvex()) return false;
    shape = static_cast<const btConvexShape*>(col.shape.get());
    if (col.body != kNoSlot) at = body_transform(col.body) * shape_frame(col.def);
    else if (col.object) at = col.object->getWorldTransform();
    else return false;
    return true;
}

bool PhysicsWorld::Impl::within_offset(const TouchingPair& pair) const {
    const std::uint32_t a = key_low(pair.key), b = key_high(pair.key);
    if (!colliders.alive(a) || !colliders.alive(b) || classify(a, b) != PairKind::contact) return false;
    const btConvexShape* sa = nullptr;
    const btConvexShape* sb = nullptr;
    btDiscreteCollisionDetectorInterface::ClosestPointInput in;
    if (!convex_in_world(a, sa, in.m_transformA) || !convex_in_world(b, sb, in.m_transformB)) return false;
    btVoronoiSimplexSolver simplex;
    btGjkEpaPenetrationDepthSolver depth;
    btGjkPairDetector gjk(sa, sb, &simplex, &depth);
    btPointCollector out;
    gjk.getClosestPoints(in, out, nullptr);
    return out.m_hasResult && out.m_distance <= def.contact_offset;
}

PhysicsEvent PhysicsWorld::Impl::make_event(EventKind kind, const TouchingPair& pair) const {
    std::uint32_t a = key_low(pair.key), b = key_high(pair.key);
    PhysicsEvent e{kind, collider_id(a), collider_id(b), colliders.at(a).def.user, colliders.at(b).def.user, {}, {}};
    if (kind == EventKind::contact_start || kind == EventKind::contact_keep) {
        e.point = pair.point;
        e.normal = pair.normal;
    }
    return e;
}

void PhysicsWorld::Impl::emit_events() {
    auto enter = [](PairKind k) { return k == PairKind::trigger ? EventKind::trigger_enter : EventKind::contact_start; };
    auto stay = [](PairKind k) { return k == PairKind::trigger ? EventKind::trigger_stay : EventKind::contact_keep; };
    auto exit = [](PairKind k) { return k == PairKind::trigger ? EventKind::trigger_exit : EventKind::contact_stop; };

    std::size_t i = 0, j = 0;
    while (i < previous.size() || j < current.size()) {
        if (j == current.size() || (i < previous.size() && previous[i].key < current[j].key)) {
            events.push_back(make_event(exit(previous[i].kind), previous[i]));
            ++i;
        } else if (i == previous.size() || current[j].key < previous[i].key) {
            events.push_back(make_event(enter(current[j].kind), current[j]));
            ++j;
        } else {
            if (previous[i].kind == current[j].kind) {
                events.push_back(make_event(stay(current[j].kind), current[j]));
            } else {
                // A collider turned from trigger to solid (or back) while touching.
                events.push_back(make_event(exit(previous[i].kind), previous[i]));
                events.push_back(make_event(enter(current[j].kind), current[j]));
            }
            ++i;
            ++j;
        }
    }
    previous.swap(current);
}

void PhysicsWorld::Impl::drop_pairs(std::uint32_t slot, bool silent) {
    auto involves = [slot](const TouchingPair& p) { return key_low(p.key) == slot || key_high(p.key) == slot; };
    if (!silent) {
        for (const TouchingPair& p : previous) {
            if (!involves(p)) continue;
            pending.push_back(make_event(p.kind == PairKind::trigger ? EventKind::trigger_exit : EventKind::contact_stop, p));
        }
    }
    previous.erase(std::remove_if(previous.begin(), previous.end(), involves), previous.end());
}

}  // namespace qs::physics
