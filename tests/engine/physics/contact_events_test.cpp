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

// A body held flush on a box (as a height lock holds the player on a raft's deck, each
// teleport rounding its height a hair up or down) touches it throughout: touching means
// within the contact offset, also where Bullet's box test sees the boxes part by a hair.
// Lifted past the offset, it lets go.
TEST(ContactEvents, ABodyHeldFlushOnABoxKeepsTouchingUntilLiftedPastTheOffset) {
    PhysicsWorld world;
    constexpr std::uint64_t kDeck = 1, kRider = 2;
    ColliderId deck = world.create_collider(test::box_at({0, -0.15f, 0}, {1.9f, 0.3f, 1.9f}, kDeck));
    BodyDef held = test::body_at({0, 0, 0});
    held.constraints = Constraints::freeze_position_y | Constraints::freeze_rotation;
    BodyId body = world.create_body(held);
    ColliderDef box;
    box.shape = Shape::box({0, 0.9f, 0}, {0.6f, 1.8f, 0.6f});  // standing on its own origin, as the player does
    box.user = kRider;
    world.create_collider(box, body);

    world.set_body_pose(body, {{0, -1e-4f, 0}, {}});
    EXPECT_EQ(step_kinds(world, kRider), Kinds{EventKind::contact_start});
    for (int i = 0; i < 120; ++i) {
        const float x = 0.01f * static_cast<float>(i);
        world.set_collider_pose(deck, {{x, -0.15f, 0}, {}});
        world.set_body_pose(body, {{x, i % 2 ? 2e-6f : -2e-6f, 0}, {}});
        ASSERT_EQ(step_kinds(world, kRider), Kinds{EventKind::contact_keep}) << "step " << i;
    }
    world.set_body_pose(body, {{1.2f, 0.005f, 0}, {}});
    EXPECT_EQ(step_kinds(world, kRider), Kinds{EventKind::contact_keep}) << "5 mm up: within the offset";
    world.set_body_pose(body, {{1.2f, 0.05f, 0}, {}});
    EXPECT_EQ(step_kinds(world, kRider), Kinds{EventKind::contact_stop});
}

// Floor tiles laid flush, side by side: a body pushed across their seams at walking
// pace goes on as over one floor, along either axis; and a box whose top stands higher
// than a step is still a wall.
TEST(ContactEvents, ABodyPushedAcrossFlushTilesCrossesTheSeams) {
    struct Case {
        Vec3 velocity;
        bool held;          // its height locked where it sank (the game's height lock)
        float wall_height;  // 0: no wall at the far end
        float reach;        // how far along its way the body gets in two seconds (nine tenths of free running)
    } cases[] = {
        {{0, 0, 1.7f}, false, 0, 3.06f},
        {{0, 0, 1.7f}, true, 0, 3.06f},
        {{0, 0, 4}, true, 0, 7.2f},
        {{1.7f, 0, 0}, true, 0, 3.06f},
        {{0, 0, 1.7f}, true, 0.3f, 0},  // a low wall across the way at 1.5 m: stands against it
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.velocity.x << " " << c.velocity.z << (c.held ? " held" : "") << " wall "
                                        << c.wall_height);
        PhysicsWorld world;
        for (int i = 0; i < 9; ++i) {
            world.create_collider(test::box_at({0, -0.1f, static_cast<float>(i)}, {1, 0.2f, 1}, 10 + i));
            if (i > 0) world.create_collider(test::box_at({static_cast<float>(i), -0.1f, 0}, {1, 0.2f, 1}, 30 + i));
        }
        if (c.wall_height > 0) world.create_collider(test::box_at({0, c.wall_height / 2, 2}, {1, c.wall_height, 1}, 50));
        BodyDef def = test::body_at({0, 0, 0});
        def.constraints = Constraints::freeze_rotation;
        if (c.held) {
            def.pose.position.y = -0.0005f;  // about what it sinks while resting
            def.constraints = def.constraints | Constraints::freeze_position_y;
        }
        BodyId body = world.create_body(def);
        ColliderDef box;
        box.shape = Shape::box({0, 0.9f, 0}, {0.6f, 1.8f, 0.6f});
        box.user = 1;
        world.create_collider(box, body);
        for (int i = 0; i < 25; ++i) world.step(kFixedStep);  // settled on the first tile
        for (int i = 0; i < 100; ++i) {
            const Vec3 v = world.velocity(body);
            world.set_velocity(body, {c.velocity.x, v.y, c.velocity.z});
            world.step(kFixedStep);
        }
        const Vec3 at = world.body_pose(body).position;
        const float went = at.x + at.z;
        if (c.wall_height > 0) {
            EXPECT_NEAR(went, 1.5f - 0.3f, 0.05f);
        } else {
            EXPECT_GT(went, c.reach);
        }
        EXPECT_NEAR(at.y, 0, 0.02f) << "on the floor";
    }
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
