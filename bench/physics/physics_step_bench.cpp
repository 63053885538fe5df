// One fixed physics step of a busy level, through our world and through raw Bullet.
//
// The scene, 500 colliders: a floor, four walls and 295 pillars (static), 100 static
// trigger boxes, and 100 balls that never sleep, bouncing without friction so the scene
// stays busy however many steps run. The direct version builds the same scene with
// Bullet's own filtering and, like any raw Bullet user after overlap events, walks the
// manifolds for touching pairs and diffs them against the last step's.

#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/physics/physics_world.h"

namespace {

using namespace qs::physics;

constexpr float kArena = 40.0f;

// The fixed seed gives the same sequence on each run, so timings stay comparable. The top 24 bits
// of state fit a float exactly and make a fraction from 0 to just under 1: with lo -18 and hi 18,
// a fraction of 0.5 gives 0.
struct Lcg {
    std::uint32_t state = 12345;
    float next(float lo, float hi) {
        state = state * 1664525u + 1013904223u;
        return lo + (hi - lo) * static_cast<float>(state >> 8) / static_cast<float>(1u << 24);
    }
};

struct Box {
    Vec3 centre, size;
};
struct Ball {
    Vec3 position, velocity;
};
struct Scene {
    std::vector<Box> solids, triggers;
    std::vector<Ball> balls;
};

// Pillars, triggers and balls draw from one generator in turn, so an extra draw or a changed count
// moves everything placed after it. The first loop's limit of 300 includes the floor and four
// walls.
Scene make_scene() {
    Scene s;
    Lcg rng;
    const float h = kArena / 2;
    s.solids.push_back({{0, -0.5f, 0}, {kArena, 1, kArena}});
    s.solids.push_back({{-h, 1, 0}, {1, 2, kArena}});
    s.solids.push_back({{h, 1, 0}, {1, 2, kArena}});
    s.solids.push_back({{0, 1, -h}, {kArena, 2, 1}});
    s.solids.push_back({{0, 1, h}, {kArena, 2, 1}});
    while (s.solids.size() < 300) s.solids.push_back({{rng.next(-h + 2, h - 2), 1, rng.next(-h + 2, h - 2)}, {0.6f, 2, 0.6f}});
    while (s.triggers.size() < 100) s.triggers.push_back({{rng.next(-h + 2, h - 2), 1, rng.next(-h + 2, h - 2)}, {2, 2, 2}});
    while (s.balls.size() < 100) {
        // A centre height of 0.5 equals the ball radius, so each ball starts just touching the
        // floor.
        s.balls.push_back({{rng.next(-h + 2, h - 2), 0.5f, rng.next(-h + 2, h - 2)}, {rng.next(-4, 4), 0, rng.next(-4, 4)}});
    }
    return s;
}

// Built on the first call and then shared, so both benchmarks get identical geometry and starting
// velocities.
const Scene& scene() {
    static const Scene s = make_scene();
    return s;
}

void BM_PhysicsStep_Layer(benchmark::State& state) {
    PhysicsWorld world;
    for (const Box& b : scene().solids) {
        ColliderDef def;
        def.shape = Shape::box({}, b.size);
        def.pose.position = b.centre;
        def.friction = 0;
        def.restitution = 1;
        world.create_collider(def);
    }
    for (const Box& b : scene().triggers) {
        ColliderDef def;
        def.shape = Shape::box({}, b.size);
        def.pose.position = b.centre;
        def.trigger = true;
        world.create_collider(def);
    }
    for (const Ball& ball : scene().balls) {
        BodyDef def;
        def.pose.position = ball.position;
        def.velocity = ball.velocity;
        def.allow_sleep = false;
        def.angular_damping = 0;
        BodyId body = world.create_body(def);
        ColliderDef col;
        col.shape = Shape::sphere({}, 0.5f);
        col.friction = 0;
        col.restitution = 1;
        world.create_collider(col, body);
    }
    // These steps run before the timed loop, and the direct version runs the same number.
    for (int i = 0; i < 50; ++i) world.step(kFixedStep);  // settle onto the floor
    std::size_t events = 0;
    for (auto _ : state) {
        world.step(kFixedStep);
        events += world.events().size();
    }
    state.counters["events/step"] = benchmark::Counter(static_cast<double>(events), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_PhysicsStep_Layer)->Unit(benchmark::kMicrosecond);

// Member order matters: the world points at the four members above it, and objects, declared after
// shapes, are destroyed before the shapes they point at.
struct DirectWorld {
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
    std::vector<std::unique_ptr<btCollisionShape>> shapes;
    std::vector<std::unique_ptr<btCollisionObject>> objects;
    std::vector<std::uint64_t> previous, current;

    // With this off, Bullet refreshes bounding boxes only for active objects, which spares the
    // static ones that add_static puts to sleep.
    DirectWorld() { world.setForceUpdateAllAabbs(false); }
    // The world holds raw pointers, so everything is taken out of it here while the objects still
    // exist.
    ~DirectWorld() {
        for (auto& o : objects) {
            if (auto* r = btRigidBody::upcast(o.get())) world.removeRigidBody(r); else world.removeCollisionObject(o.get());
        }
    }

    void add_static(const Box& b, bool trigger) {
        // Bullet takes half extents: the 40 x 1 x 40 floor becomes 20, 0.5, 20.
        auto shape = std::make_unique<btBoxShape>(btVector3(b.size.x / 2, b.size.y / 2, b.size.z / 2));
        auto obj = std::make_unique<btCollisionObject>();
        obj->setCollisionShape(shape.get());
        obj->setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(b.centre.x, b.centre.y, b.centre.z)));
        // A trigger still gets contact manifolds, which step() reads, but the solver does not push
        // balls out of it.
        obj->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT | (trigger ? btCollisionObject::CF_NO_CONTACT_RESPONSE : 0));
        obj->setFriction(0);
        obj->setRestitution(1);
        // The index is the object's place in objects, taken before the push. It must stay unique,
        // because step() builds its pair keys from it.
        obj->setUserIndex(static_cast<int>(objects.size()));
        obj->forceActivationState(ISLAND_SLEEPING);
        // The mask leaves out the static group, so static boxes are never paired with each other.
        world.addCollisionObject(obj.get(), btBroadphaseProxy::StaticFilter,
                                 btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
        shapes.push_back(std::move(shape));
        objects.push_back(std::move(obj));
    }

    void add_ball(const Ball& ball) {
        auto shape = std::make_unique<btSphereShape>(0.5f);
        btVector3 inertia;
        shape->calculateLocalInertia(1, inertia);
        // There is no motion state, so the starting position has to come from the construction
        // info.
        btRigidBody::btRigidBodyConstructionInfo info(1, nullptr, shape.get(), inertia);
        info.m_startWorldTransform.setOrigin(btVector3(ball.position.x, ball.position.y, ball.position.z));
        info.m_friction = 0;
        info.m_restitution = 1;
        info.m_angularDamping = 0;
        auto body = std::make_unique<btRigidBody>(info);
        body->setLinearVelocity(btVector3(ball.velocity.x, ball.velocity.y, ball.velocity.z));
        body->setActivationState(DISABLE_DEACTIVATION);
        body->setUserIndex(static_cast<int>(objects.size()));
        world.addRigidBody(body.get());
        shapes.push_back(std::move(shape));
        objects.push_back(std::move(body));
    }

    std::size_t step() {
        // Zero substeps makes Bullet advance by exactly the time passed in, one step a call, with
        // no accumulator.
        world.stepSimulation(kFixedStep, 0, kFixedStep);
        current.clear();
        for (int m = 0; m < dispatcher.getNumManifolds(); ++m) {
            const btPersistentManifold* mf = dispatcher.getManifoldByIndexInternal(m);
            for (int p = 0; p < mf->getNumContacts(); ++p) {
                // A manifold can keep points that are still apart, so only those within 0.01
                // count. One such point is enough to record the pair.
                if (mf->getContactPoint(p).getDistance() > 0.01f) continue;
                auto a = static_cast<std::uint32_t>(mf->getBody0()->getUserIndex());
                auto b = static_cast<std::uint32_t>(mf->getBody1()->getUserIndex());
                // The smaller index goes in the high half, so bodies 401 and 3 give the same key
                // in either order.
                current.push_back(a < b ? (std::uint64_t{a} << 32 | b) : (std::uint64_t{b} << 32 | a));
                break;
            }
        }
        std::sort(current.begin(), current.end());
        // Enter + stay + exit = every pair now plus those only before.
        std::size_t events = current.size();
        std::size_t i = 0, j = 0;
        // Both lists are sorted, so j only moves forward. With previous {2, 5, 9} and current {2,
        // 9, 12}, the count starts at 3 and the missing 5 makes it 4.
        while (i < previous.size()) {
            while (j < current.size() && current[j] < previous[i]) ++j;
            if (j == current.size() || current[j] != previous[i]) ++events;
            ++i;
        }
        // Swapping keeps both buffers' capacity for the next step and leaves this step's sorted
        // pairs as the ones to compare with.
        previous.swap(current);
        return events;
    }
};

void BM_PhysicsStep_Direct(benchmark::State& state) {
    DirectWorld w;
    for (const Box& b : scene().solids) w.add_static(b, false);
    for (const Box& b : scene().triggers) w.add_static(b, true);
    for (const Ball& ball : scene().balls) w.add_ball(ball);
    // Besides settling the balls, these steps fill previous, so the first timed step has real
    // pairs to compare with.
    for (int i = 0; i < 50; ++i) w.step();
    std::size_t events = 0;
    for (auto _ : state) events += w.step();
    state.counters["events/step"] = benchmark::Counter(static_cast<double>(events), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_PhysicsStep_Direct)->Unit(benchmark::kMicrosecond);

}  // namespace
