// Bodies: constraints, forces, explosions, teleports, stale ids.

#include <gtest/gtest.h>

#include <cmath>

#include "engine/physics/physics_world.h"
#include "tests/engine/physics/physics_test_util.h"

namespace qs::physics {
namespace {

// Ten steps of 0.02 s under default gravity bring the fall to about 2 m/s, so the freeze is set on
// a body that is really moving. The test then checks that the height stays bit for bit the same,
// and that gravity takes hold again once the constraint is cleared.
TEST(Body, FreezingTheVerticalPositionHoldsAFallingBodysHeight) {
    PhysicsWorld world;
    BodyId body = world.create_body(test::body_at({0, 10, 0}));
    world.create_collider(test::sphere(0.5f, 1), body);
    for (int i = 0; i < 10; ++i) world.step(kFixedStep);
    ASSERT_LT(world.velocity(body).y, -1.0f);

    world.set_constraints(body, Constraints::freeze_position_y);
    // Set after the freeze on purpose: the constraint has to filter velocities written later as
    // well as the one the body had when it was frozen.
    world.set_velocity(body, {1, -3, 0});  // the vertical part must be dropped
    const float held = world.body_pose(body).position.y;
    // 50 steps of 0.02 s at 1 m/s carry the body 1 m along x, the distance expected below, while y
    // must not change at all.
    for (int i = 0; i < 50; ++i) world.step(kFixedStep);
    EXPECT_EQ(world.body_pose(body).position.y, held);
    EXPECT_EQ(world.velocity(body).y, 0.0f);
    EXPECT_NEAR(world.body_pose(body).position.x, 1.0f, 1e-3f);  // other axes still move

    world.set_constraints(body, Constraints::none);
    for (int i = 0; i < 5; ++i) world.step(kFixedStep);
    EXPECT_LT(world.body_pose(body).position.y, held);
}

// The spin is given in the definition and the freeze comes afterwards, so the constraint must
// cancel rotation already under way. The rotation is compared exactly: even a tiny turn in ten
// steps fails.
TEST(Body, FreezingRotationStopsSpin) {
    PhysicsWorld world(test::no_gravity());
    BodyDef def = test::body_at({0, 0, 0});
    def.angular_velocity = {0, 2, 0};
    BodyId body = world.create_body(def);
    world.create_collider(test::sphere(0.5f, 1), body);
    world.set_constraints(body, Constraints::freeze_rotation);
    const Quat before = world.body_pose(body).rotation;
    for (int i = 0; i < 10; ++i) world.step(kFixedStep);
    EXPECT_EQ(world.body_pose(body).rotation, before);
}

// One way of applying the same push of 10 along x, with the speed it must give.
struct ForceCase {
    const char* name;
    ForceMode mode;
    float expected_speed;  // after the step, for 10 along x on a 2 kg body
};

class Forces : public testing::TestWithParam<ForceCase> {};

// The speed is checked after the first step and after five more. A force that stayed in the
// accumulator would show up here: the "force" case would climb from 0.1 to 0.2 m/s on the second
// step.
TEST_P(Forces, ActOnceAndOnlyOnce) {
    const ForceCase& c = GetParam();
    PhysicsWorld world(test::no_gravity());
    BodyDef def = test::body_at({0, 0, 0});
    def.mass = 2.0f;
    BodyId body = world.create_body(def);
    world.create_collider(test::sphere(0.5f, 1), body);

    world.add_force(body, {10, 0, 0}, c.mode);
    world.step(kFixedStep);
    EXPECT_NEAR(world.velocity(body).x, c.expected_speed, 1e-5f);
    for (int i = 0; i < 5; ++i) {
        world.step(kFixedStep);
        // The first step ran before the loop, so i = 0 is step 2.
        EXPECT_NEAR(world.velocity(body).x, c.expected_speed, 1e-5f) << "step " << i + 2;
    }
}

// With mass 2 and a step of 0.02 s the speeds are 0.1, 0.2, 5 and 10 m/s. Force and impulse are
// divided by the mass, acceleration and velocity change are not; force and acceleration are scaled
// by the step length, the other two act in full.
INSTANTIATE_TEST_SUITE_P(Cases, Forces,
                         testing::Values(ForceCase{"force", ForceMode::force, 10.0f / 2.0f * kFixedStep},
                                         ForceCase{"acceleration", ForceMode::acceleration, 10.0f * kFixedStep},
                                         ForceCase{"impulse", ForceMode::impulse, 10.0f / 2.0f},
                                         ForceCase{"velocity_change", ForceMode::velocity_change, 10.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

// On a dynamic body of 1 kg this impulse would give 10 m/s and move it 0.2 m in the step. A
// kinematic body must stay exactly where it is.
TEST(Body, ForcesOnKinematicBodiesDoNothing) {
    PhysicsWorld world(test::no_gravity());
    BodyId body = world.create_body(test::body_at({0, 0, 0}, BodyType::kinematic));
    world.create_collider(test::sphere(0.5f, 1), body);
    world.add_force(body, {10, 0, 0}, ForceMode::impulse);
    world.step(kFixedStep);
    EXPECT_EQ(world.body_pose(body).position, (Vec3{0, 0, 0}));
}

// One body position and blast setting, with the velocity the body must have right after the call.
struct ExplosionCase {
    const char* name;
    Vec3 body_at;
    float radius;
    float upwards;
    Vec3 expected_velocity;  // force 10, impulse, 1 kg, centre at the origin
};

class Explosions : public testing::TestWithParam<ExplosionCase> {};

// The velocity is read without a step in between, so an explosion in impulse mode has to change it
// at once.
TEST_P(Explosions, FallOffWithDistanceAndStopAtTheRadius) {
    const ExplosionCase& c = GetParam();
    PhysicsWorld world(test::no_gravity());
    BodyId body = world.create_body(test::body_at(c.body_at));
    world.create_collider(test::sphere(0.5f, 1), body);
    world.add_explosion_force(body, 10.0f, {0, 0, 0}, c.radius, c.upwards, ForceMode::impulse);
    Vec3 v = world.velocity(body);
    EXPECT_NEAR(v.x, c.expected_velocity.x, 1e-4f);
    EXPECT_NEAR(v.y, c.expected_velocity.y, 1e-4f);
    EXPECT_NEAR(v.z, c.expected_velocity.z, 1e-4f);
}

// Strength is 10 * (1 - distance / radius): at 2 m of 4 it is 5, at 3 m of 4 it is 2.5, and from
// the rim outwards it is 0. A radius of 0 switches the fall-off off, so the body 50 m away gets
// the full 10. In the last case the direction runs from (0,-2,0) to (2,0,0), which is 0.7071 on
// both x and y, while the strength stays at 5.
INSTANTIATE_TEST_SUITE_P(Cases, Explosions,
                         testing::Values(ExplosionCase{"half_way", {2, 0, 0}, 4, 0, {5, 0, 0}},
                                         ExplosionCase{"quarter", {0, 0, -3}, 4, 0, {0, 0, -2.5f}},
                                         ExplosionCase{"outside", {5, 0, 0}, 4, 0, {0, 0, 0}},
                                         ExplosionCase{"on_the_rim", {4, 0, 0}, 4, 0, {0, 0, 0}},
                                         ExplosionCase{"no_radius_full_force", {50, 0, 0}, 0, 0, {10, 0, 0}},
                                         // Lifted: direction from (0,-2,0), strength from the true centre.
                                         ExplosionCase{"upwards", {2, 0, 0}, 4, 2, {5 * 0.70710678f, 5 * 0.70710678f, 0}}),
                         [](const auto& info) { return std::string(info.param.name); });

// The collider sits 1 m above its body, so placing it at (5,1,5) must put the body at (5,0,5). The
// offset between them is kept, and both poses can be read back without a step.
TEST(Body, TeleportingAColliderOnABodyMovesTheBody) {
    PhysicsWorld world(test::no_gravity());
    BodyId body = world.create_body(test::body_at({0, 0, 0}));
    ColliderDef child = test::sphere(0.5f, 1);
    child.pose.position = {0, 1, 0};
    ColliderId collider = world.create_collider(child, body);
    world.set_collider_pose(collider, {{5, 1, 5}, {}});
    EXPECT_EQ(world.body_pose(body).position, (Vec3{5, 0, 5}));
    EXPECT_EQ(world.collider_pose(collider).position, (Vec3{5, 1, 5}));
}

// Each call moves the target 0.05 m further, and 0.05 m in 0.02 s is the 2.5 m/s expected of the
// pusher. The spheres meet when their centres are 1 m apart, at x = 0.2 or the fourth move, so the
// ball must be shoved on from 1.2.
TEST(Body, KinematicMoveGivesVelocityAndPushes) {
    PhysicsWorld world(test::no_gravity());
    BodyId pusher = world.create_body(test::body_at({0, 0, 0}, BodyType::kinematic));
    world.create_collider(test::sphere(0.5f, 1), pusher);
    BodyId ball = world.create_body(test::body_at({1.2f, 0, 0}));
    world.create_collider(test::sphere(0.5f, 2), ball);
    for (int i = 1; i <= 20; ++i) {
        // The target is an absolute pose and is set before each step, because the step is what
        // carries the body there.
        world.move_kinematic(pusher, {{0.05f * i, 0, 0}, {}});
        world.step(kFixedStep);
    }
    EXPECT_NEAR(world.velocity(pusher).x, 2.5f, 1e-3f);
    EXPECT_GT(world.body_pose(ball).position.x, 1.3f);
}

// An id whose object is gone must not reach whatever now occupies its slot. Writes through it do
// nothing and reads give a neutral value, such as 0 for the user.
TEST(Body, StaleIdsAreIgnored) {
    PhysicsWorld world(test::no_gravity());
    ColliderId old_collider = world.create_collider(test::sphere(0.5f, 1));
    world.remove_collider(old_collider);
    ColliderId reused = world.create_collider(test::sphere(0.5f, 2));
    // The rest of the collider part depends on this: only when the slot is reused can a stale id
    // hit the wrong collider. As the indexes are equal, valid() has to tell the two ids apart by
    // more than the index.
    ASSERT_EQ(reused.index, old_collider.index);
    EXPECT_FALSE(world.valid(old_collider));
    world.set_enabled(old_collider, false);
    world.remove_collider(old_collider);
    EXPECT_TRUE(world.valid(reused));
    EXPECT_TRUE(world.enabled(reused));
    EXPECT_EQ(world.user(old_collider), 0u);

    BodyId old_body = world.create_body(test::body_at({0, 0, 0}));
    world.destroy_body(old_body);
    BodyId body = world.create_body(test::body_at({1, 0, 0}));
    // If this went through by slot alone, the new body would jump to (9,9,9) instead of staying at
    // (1,0,0).
    world.set_body_pose(old_body, {{9, 9, 9}, {}});
    EXPECT_FALSE(world.valid(old_body));
    EXPECT_EQ(world.body_pose(body).position, (Vec3{1, 0, 0}));
}

// The collider outlives its body and keeps its world pose: body (4,0,0) plus offset (0,0,2) gives
// (4,0,2). From then on it belongs to no body.
TEST(Body, DestroyingABodyLeavesItsCollidersWhereTheyWere) {
    PhysicsWorld world(test::no_gravity());
    BodyId body = world.create_body(test::body_at({4, 0, 0}));
    ColliderDef child = test::sphere(0.5f, 1);
    child.pose.position = {0, 0, 2};
    ColliderId collider = world.create_collider(child, body);
    world.destroy_body(body);
    EXPECT_FALSE(world.body_of(collider));
    EXPECT_EQ(world.collider_pose(collider).position, (Vec3{4, 0, 2}));
    // The stored pose is not enough; ray casts must find the collider there too. The ray runs
    // along +z, its default direction, and passes through the sphere's centre.
    Ray ray;
    ray.origin = {4, 0, -5};
    std::optional<RayHit> hit = world.raycast(ray);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider, collider);
}

}  // namespace
}  // namespace qs::physics
