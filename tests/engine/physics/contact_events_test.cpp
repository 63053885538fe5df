// Contact events between solid colliders.

#include <gtest/gtest.h>

#include "engine/physics/physics_world.h"
#include "tests/engine/physics/physics_test_util.h"

namespace qs::physics {
namespace {

using test::Kinds;
using test::step_kinds;

TEST(ContactEvents, FallingBoxStartsKeepsAndStopsOnTheFloor) {
    PhysicsWorld world;
    constexpr std::uint64_t kFloor = 1, kCube = 2;
    world.create_collider(test::box_at({0, -0.5f, 0}, {10, 1, 10}, kFloor));
    BodyId body = world.create_body(test::body_at({0, 2, 0}));
    ColliderDef cube;
    cube.shape = Shape::box({}, {1, 1, 1});
    cube.user = kCube;
    world.create_collider(cube, body);

    int start_step = -1;
    for (int step = 0; step < 100 && start_step < 0; ++step) {
        Kinds kinds = step_kinds(world, kCube);
        if (kinds.empty()) continue;
        EXPECT_EQ(kinds, Kinds{EventKind::contact_start}) << "step " << step;
        start_step = step;
    }
    ASSERT_GE(start_step, 0);
    // About 0.45 s to fall 1 m: the start comes when it lands, not before.
    EXPECT_GT(start_step, 15);
    const PhysicsEvent& e = world.events()[0];
    // a is the floor (made first); the normal on b points towards a: down.
    EXPECT_EQ(e.user_a, kFloor);
    EXPECT_LT(e.normal.y, -0.9f);
    EXPECT_NEAR(e.point.y, 0.0f, 0.1f);

    // Resting: a keep every step, with no flicker back to start.
    for (int i = 0; i < 100; ++i) ASSERT_EQ(step_kinds(world, kCube), Kinds{EventKind::contact_keep}) << i;

    world.set_use_gravity(body, false);
    world.set_body_pose(body, {{0, 5, 0}, {}});
    EXPECT_EQ(step_kinds(world, kCube), Kinds{EventKind::contact_stop});
    EXPECT_TRUE(step_kinds(world, kCube).empty());
}

TEST(ContactEvents, TwoBodiesThatBounceApartStartAndStop) {
    PhysicsWorld world(test::no_gravity());
    BodyDef left = test::body_at({-2, 0, 0});
    left.velocity = {3, 0, 0};
    BodyDef right = test::body_at({2, 0, 0});
    right.velocity = {-3, 0, 0};
    ColliderDef ball = test::sphere(0.5f, 1);
    ball.restitution = 1.0f;
    world.create_collider(ball, world.create_body(left));
    ball.user = 2;
    BodyId right_body = world.create_body(right);
    world.create_collider(ball, right_body);

    int starts = 0, stops = 0, keeps_outside = 0;
    bool touching = false;
    for (int i = 0; i < 100; ++i) {
        for (EventKind k : step_kinds(world, 1)) {
            if (k == EventKind::contact_start) ++starts, touching = true;
            if (k == EventKind::contact_stop) ++stops, touching = false;
            if (k == EventKind::contact_keep && !touching) ++keeps_outside;
        }
    }
    EXPECT_EQ(starts, 1);
    EXPECT_EQ(stops, 1);
    EXPECT_EQ(keeps_outside, 0);
    EXPECT_GT(world.velocity(right_body).x, 0.0f);  // they did bounce
}

}  // namespace
}  // namespace qs::physics
