// Trigger events: when they fire, and how removal and switching on and off end them.

#include <gtest/gtest.h>

#include <cmath>

#include "engine/physics/physics_world.h"
#include "tests/engine/physics/physics_test_util.h"

namespace qs::physics {
namespace {

using test::Kinds;
using test::step_kinds;
// User numbers by which the tests pick out the events of the volume and of whatever moves in it.
constexpr std::uint64_t kVolume = 100, kMover = 200;

// Predicts the event of each step from the body's position and compares it with the one reported.
// The mover runs from x = -3 in steps of 0.1 m; the border lies at 1.25 on both sides, halfway
// between two positions such as -1.3 and -1.2, so rounding cannot change the prediction.
TEST(TriggerEvents, EnterStayExitFollowTheOverlapStepByStep) {
    PhysicsWorld world(test::no_gravity());
    world.create_collider(test::box_at({0, 0, 0}, {2, 2, 2}, kVolume, true));
    BodyDef def = test::body_at({-3, 0, 0});
    def.velocity = {5, 0, 0};  // 0.1 m a step, never within 0.05 m of a face at a step start
    BodyId body = world.create_body(def);
    world.create_collider(test::sphere(0.25f, kMover), body);

    bool was_inside = false;
    int enters = 0, exits = 0;
    for (int step = 0; step < 80; ++step) {
        // Bullet tests overlaps where things are when the step starts.
        const float x = world.body_pose(body).position.x;
        // Half the box plus the sphere's radius. This simple sum is enough because the sphere
        // moves along the x axis, straight through the middle of the faces.
        const bool inside = std::fabs(x) < 1.0f + 0.25f;
        Kinds kinds = step_kinds(world, kMover);
        SCOPED_TRACE(testing::Message() << "step " << step << " x " << x);
        // Four cases from the state now and one step ago. Whole lists are compared, so a stay in
        // the same step as an enter or an exit would fail.
        if (inside && !was_inside) {
            EXPECT_EQ(kinds, Kinds{EventKind::trigger_enter});
            ++enters;
        } else if (inside) {
            EXPECT_EQ(kinds, Kinds{EventKind::trigger_stay});
        } else if (was_inside) {
            EXPECT_EQ(kinds, Kinds{EventKind::trigger_exit});
            ++exits;
        } else {
            EXPECT_TRUE(kinds.empty());
        }
        was_inside = inside;
    }
    // The loop only checks the steps it meets; these totals make sure the mover really went in and
    // came out once.
    EXPECT_EQ(enters, 1);
    EXPECT_EQ(exits, 1);
}

// The event carries both ids and both user numbers, each in its own slot. The volume was made
// first and is expected as a, the mover as b.
TEST(TriggerEvents, EventNamesBothCollidersAndTheirUsers) {
    PhysicsWorld world(test::no_gravity());
    ColliderId volume = world.create_collider(test::box_at({0, 0, 0}, {2, 2, 2}, kVolume, true));
    BodyId body = world.create_body(test::body_at({0, 0, 0}));
    ColliderId mover = world.create_collider(test::sphere(0.25f, kMover), body);
    world.step(kFixedStep);
    ASSERT_EQ(world.events().size(), 1u);
    const PhysicsEvent& e = world.events()[0];
    EXPECT_EQ(e.kind, EventKind::trigger_enter);
    EXPECT_EQ(e.collider_a, volume);
    EXPECT_EQ(e.collider_b, mover);
    EXPECT_EQ(e.user_a, kVolume);
    EXPECT_EQ(e.user_b, kMover);
}

// One way of ending an overlap, with what the step after it must report.
struct EndCase {
    const char* name;
    bool remove;  // remove the collider, or switch it off
    bool silent;
    Kinds next_step;
};

class TriggerEnd : public testing::TestWithParam<EndCase> {};

// The overlap is first brought to a steady stay, so that there is something to end. A loud end is
// reported by the next step and only once; a silent one is never reported.
TEST_P(TriggerEnd, SilentEndsLeaveWithoutExit) {
    const EndCase& c = GetParam();
    PhysicsWorld world(test::no_gravity());
    world.create_collider(test::box_at({0, 0, 0}, {2, 2, 2}, kVolume, true));
    BodyId body = world.create_body(test::body_at({0, 0, 0}));
    ColliderId mover = world.create_collider(test::sphere(0.25f, kMover), body);
    ASSERT_EQ(step_kinds(world, kMover), Kinds{EventKind::trigger_enter});
    ASSERT_EQ(step_kinds(world, kMover), Kinds{EventKind::trigger_stay});

    if (c.remove) {
        world.remove_collider(mover, c.silent);
    } else {
        world.set_enabled(mover, false, c.silent);
    }
    // The events are picked by user number, so the exit of a removed collider must still carry
    // that number although the collider is gone by then.
    EXPECT_EQ(step_kinds(world, kMover), c.next_step);
    for (int i = 0; i < 5; ++i) EXPECT_TRUE(step_kinds(world, kMover).empty());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TriggerEnd,
    testing::Values(EndCase{"disabled_silent", false, true, {}},
                    EndCase{"disabled_loud", false, false, {EventKind::trigger_exit}},
                    EndCase{"removed_silent", true, true, {}},
                    EndCase{"removed_loud", true, false, {EventKind::trigger_exit}}),
    [](const auto& info) { return std::string(info.param.name); });

// A collider that is off takes no part in overlaps, even when it is made inside the volume.
// Switched on, it begins with an enter like any newcomer.
TEST(TriggerEvents, ColliderSwitchedOnInsideEntersAtTheNextStep) {
    PhysicsWorld world(test::no_gravity());
    world.create_collider(test::box_at({0, 0, 0}, {2, 2, 2}, kVolume, true));
    BodyId body = world.create_body(test::body_at({0, 0, 0}));
    ColliderDef def = test::sphere(0.25f, kMover);
    def.enabled = false;
    ColliderId mover = world.create_collider(def, body);
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(step_kinds(world, kMover).empty());

    world.set_enabled(mover, true);
    EXPECT_EQ(step_kinds(world, kMover), Kinds{EventKind::trigger_enter});
    EXPECT_EQ(step_kinds(world, kMover), Kinds{EventKind::trigger_stay});

    // Off silently and on again while still inside: a fresh enter, not a stay.
    world.set_enabled(mover, false);
    // No step runs between off and on, so the overlap must be forgotten by the call itself. If it
    // were only dropped in the next step, that step would see the pair unbroken and report a stay.
    world.set_enabled(mover, true);
    EXPECT_EQ(step_kinds(world, kMover), Kinds{EventKind::trigger_enter});
}

// A sleeping body does not move, so nothing on its side prompts a new overlap test; switching the
// volume on has to be enough. The cube starts at rest on the floor, whose top is at y = 0.
TEST(TriggerEvents, VolumeSwitchedOnAroundASleepingBodyEntersAtTheNextStep) {
    PhysicsWorld world;
    world.create_collider(test::box_at({0, -0.5f, 0}, {10, 1, 10}, 1));
    BodyId body = world.create_body(test::body_at({0, 0.5f, 0}));
    ColliderDef cube;
    cube.shape = Shape::box({}, {1, 1, 1});
    cube.user = kMover;
    world.create_collider(cube, body);
    // Waits for the body to fall asleep, for at most 500 steps or 10 s. The assertion after it
    // keeps the test from passing with a body that is still awake.
    for (int i = 0; i < 500 && !world.is_sleeping(body); ++i) world.step(kFixedStep);
    ASSERT_TRUE(world.is_sleeping(body));

    ColliderDef volume = test::box_at({0, 0.5f, 0}, {3, 3, 3}, kVolume, true);
    // Made switched off, so that the step below can show that the volume reports nothing until it
    // is enabled.
    volume.enabled = false;
    ColliderId trigger = world.create_collider(volume);
    EXPECT_TRUE(step_kinds(world, kVolume).empty());
    world.set_enabled(trigger, true);
    // The volume reaches from y = -1 to 2 and so overlaps the floor as well. Two colliders without
    // a body report nothing, which leaves the cube's enter as the single event.
    EXPECT_EQ(step_kinds(world, kVolume), Kinds{EventKind::trigger_enter});
    EXPECT_EQ(step_kinds(world, kVolume), Kinds{EventKind::trigger_stay});
}

// Falling asleep must not look like leaving. Each step is checked up to the moment of sleep, then
// 20 more, so a missing stay or a false exit at the change would be caught.
TEST(TriggerEvents, BodyThatFallsAsleepInsideAVolumeKeepsStaying) {
    PhysicsWorld world;
    world.create_collider(test::box_at({0, -0.5f, 0}, {10, 1, 10}, 1));
    world.create_collider(test::box_at({0, 0.5f, 0}, {3, 3, 3}, kVolume, true));
    BodyId body = world.create_body(test::body_at({0, 0.5f, 0}));
    ColliderDef cube;
    cube.shape = Shape::box({}, {1, 1, 1});
    cube.user = kMover;
    world.create_collider(cube, body);
    ASSERT_EQ(step_kinds(world, kVolume), Kinds{EventKind::trigger_enter});
    int steps = 0;
    for (; steps < 500 && !world.is_sleeping(body); ++steps) {
        ASSERT_EQ(step_kinds(world, kVolume), Kinds{EventKind::trigger_stay}) << steps;
    }
    ASSERT_TRUE(world.is_sleeping(body));
    for (int i = 0; i < 20; ++i) ASSERT_EQ(step_kinds(world, kVolume), Kinds{EventKind::trigger_stay}) << i;
}

// The body's own sphere is at the origin, far from the wall, so the one event must come from the
// trigger child 3 m away.
TEST(TriggerEvents, TriggerOnAChildOfTheBodyFollowsTheBodyAndNamesItself) {
    PhysicsWorld world(test::no_gravity());
    constexpr std::uint64_t kChild = 300, kWall = 400;
    BodyId body = world.create_body(test::body_at({0, 0, 0}));
    world.create_collider(test::sphere(0.5f, kMover), body);
    ColliderDef child = test::sphere(0.5f, kChild, true);
    child.pose.position = {3, 0, 0};  // the child object's place relative to the body's object
    ColliderId child_id = world.create_collider(child, body);
    world.create_collider(test::box_at({3, 0, 0}, {1, 1, 1}, kWall));

    world.step(kFixedStep);
    ASSERT_EQ(world.events().size(), 1u);
    EXPECT_EQ(world.events()[0].kind, EventKind::trigger_enter);
    // Either order is accepted here, since the test is about which collider is named and not about
    // its slot.
    EXPECT_TRUE(world.events()[0].collider_a == child_id || world.events()[0].collider_b == child_id);
    EXPECT_EQ(world.collider_pose(child_id).position, (Vec3{3, 0, 0}));

    // Moving the body takes the child along to (3,0,10), away from the wall, and that alone must
    // end the overlap. The child's pose is given in world coordinates.
    world.set_body_pose(body, {{0, 0, 10}, {}});
    EXPECT_EQ(step_kinds(world, kWall), Kinds{EventKind::trigger_exit});
    EXPECT_EQ(world.collider_pose(child_id).position, (Vec3{3, 0, 10}));
}

// The volume begins at z = 2 and the body's sphere ends at 0.5, so only the child box is inside.
// The event must name that child and its user number, not the first collider of the body.
TEST(TriggerEvents, SolidChildOfACompoundBodyIsNamedInItsEvents) {
    PhysicsWorld world(test::no_gravity());
    constexpr std::uint64_t kChild = 300;
    BodyId body = world.create_body(test::body_at({0, 0, 0}));
    world.create_collider(test::sphere(0.5f, kMover), body);
    ColliderDef child;
    child.shape = Shape::box({}, {1, 1, 1});
    child.pose.position = {0, 0, 3};
    child.user = kChild;
    ColliderId child_id = world.create_collider(child, body);
    world.create_collider(test::box_at({0, 0, 3}, {2, 2, 2}, kVolume, true));

    world.step(kFixedStep);
    ASSERT_EQ(world.events().size(), 1u);
    const PhysicsEvent& e = world.events()[0];
    EXPECT_EQ(e.kind, EventKind::trigger_enter);
    EXPECT_TRUE(e.collider_a == child_id || e.collider_b == child_id);
    EXPECT_TRUE(e.user_a == kChild || e.user_b == kChild);
}

// Which pairs report what, from the game's contact rules.
enum class Side { static_trigger, static_solid, dynamic_solid, kinematic_solid, dynamic_trigger, kinematic_trigger, fixed_body_solid };

// Two sides and the full list of events their first step must give; an empty list means that the
// pair stays silent.
struct RuleCase {
    const char* name;
    Side a, b;
    Kinds first_step;
};

class PairRules : public testing::TestWithParam<RuleCase> {};

// Makes one side of a pair as a sphere of 0.5 m radius. The static sides are colliders without a
// body and carry the position themselves; the others get a body at that position and keep the
// collider at its origin. Setting both would count the position twice.
ColliderId make_side(PhysicsWorld& world, Side side, Vec3 at, std::uint64_t user) {
    auto on_body = [&](BodyType type, bool trigger) {
        BodyDef def = test::body_at(at, type);
        def.use_gravity = false;
        return world.create_collider(test::sphere(0.5f, user, trigger), world.create_body(def));
    };
    ColliderDef free = test::sphere(0.5f, user);
    free.pose.position = at;
    switch (side) {
        // Changes the shared definition before use, which is fine because each case returns
        // straight away.
        case Side::static_trigger: free.trigger = true; return world.create_collider(free);
        case Side::static_solid: return world.create_collider(free);
        case Side::dynamic_solid: return on_body(BodyType::dynamic, false);
        case Side::kinematic_solid: return on_body(BodyType::kinematic, false);
        case Side::dynamic_trigger: return on_body(BodyType::dynamic, true);
        case Side::kinematic_trigger: return on_body(BodyType::kinematic, true);
        case Side::fixed_body_solid: return on_body(BodyType::fixed, false);
    }
    // Reached only with a value outside the enum; the id returned then is a default one.
    return {};
}

// The centres are 0.4 m apart and the radii add up to 1 m, so the spheres overlap from the start
// and the first step must already report the pair if its rule allows it.
TEST_P(PairRules, FirstOverlapReports) {
    const RuleCase& c = GetParam();
    PhysicsWorld world(test::no_gravity());
    make_side(world, c.a, {0, 0, 0}, 1);
    make_side(world, c.b, {0.4f, 0, 0}, 2);
    EXPECT_EQ(step_kinds(world, 1), c.first_step);
}

// Two rules cover the table. A pair with a trigger reports when at least one side has a dynamic or
// kinematic body; a fixed body counts as static. Two solids report only when at least one is
// dynamic, so kinematic against kinematic or static gives nothing.
INSTANTIATE_TEST_SUITE_P(
    Cases, PairRules,
    testing::Values(
        RuleCase{"static_trigger_dynamic", Side::static_trigger, Side::dynamic_solid, {EventKind::trigger_enter}},
        RuleCase{"static_trigger_kinematic", Side::static_trigger, Side::kinematic_solid, {EventKind::trigger_enter}},
        RuleCase{"static_trigger_static_trigger", Side::static_trigger, Side::static_trigger, {}},
        RuleCase{"static_trigger_static_solid", Side::static_trigger, Side::static_solid, {}},
        RuleCase{"static_trigger_fixed_body", Side::static_trigger, Side::fixed_body_solid, {}},
        RuleCase{"dynamic_trigger_static_solid", Side::dynamic_trigger, Side::static_solid, {EventKind::trigger_enter}},
        RuleCase{"kinematic_trigger_static_trigger", Side::kinematic_trigger, Side::static_trigger, {EventKind::trigger_enter}},
        RuleCase{"dynamic_trigger_dynamic_trigger", Side::dynamic_trigger, Side::dynamic_trigger, {EventKind::trigger_enter}},
        RuleCase{"dynamic_static_solid", Side::dynamic_solid, Side::static_solid, {EventKind::contact_start}},
        RuleCase{"dynamic_kinematic", Side::dynamic_solid, Side::kinematic_solid, {EventKind::contact_start}},
        RuleCase{"dynamic_dynamic", Side::dynamic_solid, Side::dynamic_solid, {EventKind::contact_start}},
        RuleCase{"kinematic_static_solid", Side::kinematic_solid, Side::static_solid, {}},
        RuleCase{"kinematic_kinematic", Side::kinematic_solid, Side::kinematic_solid, {}},
        RuleCase{"static_static", Side::static_solid, Side::static_solid, {}}),
    [](const auto& info) { return std::string(info.param.name); });

// The mover sits inside the volume throughout, so the layer table alone decides whether the pair
// exists.
TEST(TriggerEvents, LayersThatDoNotMeetReportNothing) {
    WorldDef def = test::no_gravity();
    def.layers.set(8, 9, false);
    PhysicsWorld world(def);
    ColliderDef volume = test::box_at({0, 0, 0}, {2, 2, 2}, kVolume, true);
    volume.layer = 8;
    world.create_collider(volume);
    BodyId body = world.create_body(test::body_at({0, 0, 0}));
    ColliderDef mover = test::sphere(0.25f, kMover);
    mover.layer = 9;
    world.create_collider(mover, body);
    EXPECT_TRUE(step_kinds(world, kMover).empty());

    // A change of the table must reach pairs that already overlap, without any movement. Allowing
    // the layers gives an enter.
    world.set_layers_collide(8, 9, true);
    EXPECT_EQ(step_kinds(world, kMover), Kinds{EventKind::trigger_enter});
    // Forbidding the layers again ends the overlap with an exit, unlike a collider that is
    // switched off silently.
    world.set_layers_collide(8, 9, false);
    EXPECT_EQ(step_kinds(world, kMover), Kinds{EventKind::trigger_exit});
}

}  // namespace
}  // namespace qs::physics
