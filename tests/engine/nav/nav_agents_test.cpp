// Agents walking on a mesh.

#include <gtest/gtest.h>

#include <cmath>

#include "engine/nav/nav_agents.h"
#include "tests/engine/nav/nav_test_util.h"

namespace qs::nav {
namespace {

// Drives NavAgents over a built NavMesh in fixed steps and checks what an agent reports as it
// walks, stops, turns, warps or is removed. Most tests share a fixture holding a mesh split by a
// wall; the parameterised ones derive from it and add a table of cases. A typical test adds an
// agent, calls set_destination, which plans at once, then loops over update and reads position,
// velocity and remaining distance in between. Time passes just through these update calls, so
// frame counts convert directly to seconds.
constexpr float kFrame = 1.0f / 60.0f;

// Leaves out y, because the mesh surface can lie slightly off the floor height the tests write as
// 0.
float flat_distance(Vec3 a, Vec3 b) { return std::hypot(a.x - b.x, a.z - b.z); }

// GoogleTest constructs a new fixture for each test, so agents and slot reuse never carry over
// from one test to the next.
class AgentsOnWallLevel : public testing::Test {
protected:
    AgentId add_at(Vec3 at, float speed = 3.5f) {
        AgentDef def;
        def.position = at;
        def.params.speed = speed;
        return agents.add(def);
    }

    // Must stay declared before agents: members are initialised in declaration order, and agents
    // is constructed from this mesh.
    NavMesh mesh = test::build(test::floor_with_wall());
    NavAgents agents{mesh};
};

TEST_F(AgentsOnWallLevel, AgentWalksAroundTheWallAndArrives) {
    ASSERT_FALSE(mesh.empty());
    AgentId agent = add_at({0, 0, -5});
    ASSERT_TRUE(agents.is_on_mesh(agent));
    const Vec3 goal{0, 0, 5};
    ASSERT_TRUE(agents.set_destination(agent, goal));
    // Known before the first update: round the wall's end at x = 6, not straight through.
    const float planned = agents.remaining_distance(agent);
    // The bound is two straight legs, (0, -5) to (6, 0) and on to (0, 5), each hypot(6, 5) = 7.81
    // m, so 15.62 m. A path through the wall would be just 10 m.
    EXPECT_GT(planned, 2 * std::hypot(6.0f, 5.0f));

    float max_x = 0;
    // Declared outside the loop because the walking time is worked out from it afterwards.
    int frames = 0;
    Vec3 last = agents.position(agent);
    // The cap of 1800 frames, 30 simulated seconds, ends the loop if the agent never arrives; the
    // checks after it tell arrival from running out of frames.
    for (; frames < 60 * 30 && agents.remaining_distance(agent) >= 0.05f; ++frames) {
        agents.update(kFrame);
        Vec3 now = agents.position(agent);
        max_x = std::max(max_x, now.x);
        // Crossing z = 0 is only possible past the wall's end.
        if ((last.z < 0) != (now.z < 0)) {
            EXPECT_GT(now.x, 6.0f) << "frame " << frames;
        }
        last = now;
    }
    EXPECT_LT(agents.remaining_distance(agent), 0.05f);
    EXPECT_LT(flat_distance(agents.position(agent), goal), 0.05f);
    EXPECT_GT(max_x, 6.0f);
    // At 3.5 m/s the walk takes about planned / 3.5 s; it must not crawl at the end.
    EXPECT_LT(frames * kFrame, planned / 3.5f + 2.0f);

    // It walks on to the exact point (stopping distance 0), then stays put.
    for (int i = 0; i < 60 && agents.velocity(agent) != Vec3{}; ++i) agents.update(kFrame);
    EXPECT_LT(flat_distance(agents.position(agent), goal), 1e-3f);
    Vec3 at = agents.position(agent);
    for (int i = 0; i < 30; ++i) agents.update(kFrame);
    // Exact equality on purpose: even a tiny drift around the goal would fail.
    EXPECT_EQ(agents.position(agent), at);
    EXPECT_EQ(agents.velocity(agent), (Vec3{}));
}

TEST_F(AgentsOnWallLevel, StoppedAgentDoesNotMoveUntilResumed) {
    AgentId agent = add_at({0, 0, -5});
    ASSERT_TRUE(agents.set_destination(agent, {0, 0, 5}));
    for (int i = 0; i < 20; ++i) agents.update(kFrame);
    const Vec3 at = agents.position(agent);
    // Proves the agent was really walking; otherwise standing still after set_stopped would show
    // nothing.
    ASSERT_GT(flat_distance(at, {0, 0, -5}), 0.1f);

    agents.set_stopped(agent, true);
    EXPECT_TRUE(agents.is_stopped(agent));
    for (int i = 0; i < 60; ++i) {
        agents.update(kFrame);
        ASSERT_EQ(agents.position(agent), at) << "frame " << i;
        ASSERT_EQ(agents.velocity(agent), (Vec3{}));
    }
    // Destinations can change while stopped; it still waits.
    EXPECT_TRUE(agents.set_destination(agent, {3, 0, -3}));
    agents.update(kFrame);
    EXPECT_EQ(agents.position(agent), at);

    agents.set_stopped(agent, false);
    agents.update(kFrame);
    EXPECT_NE(agents.position(agent), at);
}

struct OffMeshCase {
    // Becomes part of the test's name, so it must be unique in its table and use just letters,
    // digits and underscores.
    const char* name;
    Vec3 point;
    bool accepted;
};

class Destinations : public AgentsOnWallLevel, public testing::WithParamInterface<OffMeshCase> {};

// No update runs between the two set_destination calls, so a refused point must leave the
// remaining distance as it was; any change would mean the old path was touched.
TEST_P(Destinations, OffMeshPointsAreRefusedAndKeepTheOldPath) {
    const OffMeshCase& c = GetParam();
    AgentId agent = add_at({0, 0, -5});
    const Vec3 first{5, 0, -5};
    ASSERT_TRUE(agents.set_destination(agent, first));
    const float remaining = agents.remaining_distance(agent);
    EXPECT_EQ(agents.set_destination(agent, c.point), c.accepted);
    if (!c.accepted) {
        EXPECT_EQ(agents.destination(agent), first);
        EXPECT_FLOAT_EQ(agents.remaining_distance(agent), remaining);
    }
}

// high_above and far_below share x and z with the agent's start, so height alone must get them
// refused.
INSTANTIATE_TEST_SUITE_P(Cases, Destinations,
                         testing::Values(OffMeshCase{"far_outside", {50, 0, 50}, false},
                                         OffMeshCase{"high_above", {0, 10, -5}, false},
                                         OffMeshCase{"far_below", {0, -10, -5}, false},
                                         OffMeshCase{"on_the_floor", {-3, 0, 4}, true},
                                         OffMeshCase{"near_the_edge", {10.5f, 0, 3}, true}),
                         [](const auto& info) { return std::string(info.param.name); });

struct StopCase {
    const char* name;
    float stopping_distance;
    float speed;
};

class Stopping : public AgentsOnWallLevel, public testing::WithParamInterface<StopCase> {};

// The way is a straight 8 m along z = -5. Remaining distance is measured to the destination, not
// to the stopping point: with 0.5 the agent halts near x = 2.5 and still reports 0.5.
TEST_P(Stopping, AgentStopsAtItsStoppingDistance) {
    const StopCase& c = GetParam();
    AgentDef def;
    def.position = {-5, 0, -5};
    def.params.speed = c.speed;
    def.params.stopping_distance = c.stopping_distance;
    AgentId agent = agents.add(def);
    ASSERT_TRUE(agents.set_destination(agent, {3, 0, -5}));
    // 20 seconds leaves room for the slowest case, which needs 8 / 0.8 = 10 s.
    for (int i = 0; i < 60 * 20; ++i) agents.update(kFrame);
    EXPECT_NEAR(agents.remaining_distance(agent), c.stopping_distance, 2e-3f);
    EXPECT_NEAR(flat_distance(agents.position(agent), {3, 0, -5}), c.stopping_distance, 2e-3f);
    EXPECT_EQ(agents.velocity(agent), (Vec3{}));
}

INSTANTIATE_TEST_SUITE_P(Cases, Stopping,
                         testing::Values(StopCase{"zero", 0.0f, 3.5f}, StopCase{"chase", 0.03f, 1.0f},
                                         StopCase{"patrol", 0.0f, 0.8f}, StopCase{"half_metre", 0.5f, 3.5f},
                                         StopCase{"one_metre_fast", 1.0f, 6.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AgentsOnWallLevel, CruisesAtExactlyItsSpeedAndTurnsToFaceIt) {
    AgentDef def;
    def.position = {-8, 0, -5};
    def.yaw = 0;  // facing +Z, must turn to +X
    def.params.speed = 0.8f;
    def.params.angular_speed = 90;
    AgentId agent = agents.add(def);
    ASSERT_TRUE(agents.set_destination(agent, {8, 0, -5}));
    agents.update(kFrame);
    // 90 degrees per second over 1/60 s is 1.5 degrees.
    EXPECT_NEAR(agents.yaw(agent), 90 * kFrame, 1e-4f);  // one frame's turn, no more
    // Two more seconds cover the full quarter turn, which takes 60 frames, while the agent has
    // gone only about 1.6 m of its 16 m and is still cruising.
    for (int i = 0; i < 120; ++i) agents.update(kFrame);
    Vec3 v = agents.velocity(agent);
    EXPECT_NEAR(std::hypot(v.x, v.z), 0.8f, 1e-5f);
    EXPECT_NEAR(agents.yaw(agent), 90.0f, 1e-3f);
}

TEST_F(AgentsOnWallLevel, WarpMovesAndReplansToTheSameDestination) {
    AgentId agent = add_at({0, 0, -5});
    const Vec3 goal{0, 0, 5};
    ASSERT_TRUE(agents.set_destination(agent, goal));
    ASSERT_TRUE(agents.warp(agent, {0, 0, 3}));
    EXPECT_LT(flat_distance(agents.position(agent), {0, 0, 3}), 1e-4f);
    // From z = 3 to z = 5 is 2 m. A path kept from before the warp would still measure over 15 m.
    EXPECT_NEAR(agents.remaining_distance(agent), 2.0f, 1e-2f);
    // A refused warp must leave the agent where the first one put it.
    EXPECT_FALSE(agents.warp(agent, {40, 0, 40}));
    EXPECT_LT(flat_distance(agents.position(agent), {0, 0, 3}), 1e-4f);
}

TEST_F(AgentsOnWallLevel, ChasingAMovingTargetClosesIn) {
    AgentDef def;
    def.position = {-5, 0, -5};
    def.params.speed = 1.0f;
    AgentId agent = agents.add(def);
    Vec3 target{0, 0, -5};
    // The target needs 10 s to reach x = 3 at 0.3 m/s. The agent closes the 5 m gap at 0.7 m/s, in
    // roughly 7 s, so it must also follow closely before the target halts.
    for (int i = 0; i < 60 * 15; ++i) {
        // The target drifts slowly, as a player does, and the agent re-aims each frame.
        target.x = std::min(3.0f, target.x + 0.3f * kFrame);
        ASSERT_TRUE(agents.set_destination(agent, target));
        agents.update(kFrame);
    }
    EXPECT_LT(agents.remaining_distance(agent), 0.05f);
    EXPECT_LT(flat_distance(agents.position(agent), target), 0.05f);
}

TEST_F(AgentsOnWallLevel, StaleIdsAreIgnored) {
    AgentId old_id = add_at({0, 0, -5});
    agents.remove(old_id);
    AgentId fresh = add_at({2, 0, -5});
    // The test depends on the slot being reused: with a different index, the old id could not be
    // mistaken for the new agent.
    ASSERT_EQ(fresh.index, old_id.index);
    EXPECT_FALSE(agents.valid(old_id));
    EXPECT_FALSE(agents.set_destination(old_id, {0, 0, 5}));
    agents.set_stopped(old_id, true);
    // The stale call must not reach the agent now living in the same slot.
    EXPECT_FALSE(agents.is_stopped(fresh));
    EXPECT_FALSE(agents.has_path(fresh));
}

TEST(NavAgents, AgentStartingOffTheMeshCannotWalkUntilWarped) {
    NavMesh mesh = test::build(test::open_floor());
    NavAgents agents(mesh);
    AgentDef def;
    def.position = {100, 0, 100};
    // Adding off the mesh still gives a usable id, which warp below accepts.
    AgentId agent = agents.add(def);
    EXPECT_FALSE(agents.is_on_mesh(agent));
    EXPECT_FALSE(agents.set_destination(agent, {0, 0, 0}));
    ASSERT_TRUE(agents.warp(agent, {1, 0, 1}));
    EXPECT_TRUE(agents.set_destination(agent, {0, 0, 0}));
}

}  // namespace
}  // namespace qs::nav
