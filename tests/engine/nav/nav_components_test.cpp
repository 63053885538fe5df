// The navigation components in a world: sources and builder, agents on objects with
// bodies, the patrol.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/nav/nav_mesh_agent.h"
#include "engine/nav/nav_mesh_builder.h"
#include "engine/nav/nav_mesh_source.h"
#include "engine/nav/nav_system.h"
#include "engine/nav/waypoint_patrol.h"
#include "engine/physics/physics_components.h"

namespace qs {
namespace {

constexpr double kFrame = 1.0 / 60.0;
// The mesh lies up to one voxel height above the floor it was built from.
constexpr float kMeshHeightError = 0.11f;

float flat_distance(Vec3 a, Vec3 b) { return std::hypot(a.x - b.x, a.z - b.z); }

float path_length(const std::vector<Vec3>& corners) {
    float sum = 0;
    for (std::size_t i = 1; i < corners.size(); ++i) sum += distance(corners[i - 1], corners[i]);
    return sum;
}

// Counts the trigger volumes its object enters.
class EnterCounter : public Component {
    QS_COMPONENT(EnterCounter)
public:
    int entered = 0;
    void on_trigger_enter(Collider&) override { ++entered; }
};

// A 20 x 20 m floor, top at y = 0, split along z = 0 by a wall from x = -10 to x = 6:
// from one half to the other the way goes round the wall's end at x = 6.
class WallLevel : public testing::Test {
protected:
    void SetUp() override { Log::set_echo(false); }

    GameObject& box(GameObject* parent, const char* name, Vec3 at, Vec3 size, NavMeshSource::Kind kind,
                    float yaw = 0) {
        auto o = world.create_detached(name);
        o->set_position(at);
        o->set_euler_angles({0, yaw, 0});
        o->add_component<BoxCollider>().size = size;
        o->add_component<NavMeshSource>().kind = kind;
        return world.place(std::move(o), parent);
    }

    GameObject& level(bool with_wall = true) {
        auto root = world.create_detached("Level");
        root->add_component<NavMeshBuilder>();
        GameObject& lv = world.place(std::move(root), nullptr);
        box(&lv, "Floor", {0, -0.5f, 0}, {20, 1, 20}, NavMeshSource::Kind::walkable);
        if (with_wall) box(&lv, "Wall", {-2, 1, 0}, {16, 2, 0.4f}, NavMeshSource::Kind::obstacle);
        return lv;
    }

    GameObject& walker(Vec3 at, bool with_body = false, bool body_kinematic = false) {
        auto o = world.create_detached("Walker");
        o->set_position(at);
        if (with_body) {
            auto& rb = o->add_component<Rigidbody>();
            rb.isKinematic = body_kinematic;
            o->add_component<BoxCollider>().size = {0.6f, 1.8f, 0.6f};
            o->get_component<BoxCollider>()->center = {0, 0.9f, 0};
            o->add_component<EnterCounter>();
        }
        o->add_component<NavMeshAgent>();
        return world.place(std::move(o), nullptr);
    }

    void frames(int n) {
        for (int i = 0; i < n; ++i) world.frame(kFrame);
    }

    World world;
};

TEST_F(WallLevel, AgentWalksItsObjectAroundTheWallAndArrives) {
    level();
    GameObject& o = walker({0, 0, -5});
    auto& agent = *o.get_component<NavMeshAgent>();
    world.frame(kFrame);  // the builder's first frame builds the mesh
    ASSERT_TRUE(NavSystem::of(world).has_mesh());
    ASSERT_TRUE(agent.isOnNavMesh());

    const Vec3 goal{0, 0, 5};
    ASSERT_TRUE(agent.SetDestination(goal));
    EXPECT_TRUE(agent.hasPath());
    EXPECT_GT(agent.remainingDistance(), 2 * std::hypot(6.0f, 5.0f));  // round the end, at once

    Vec3 last = o.position();
    float max_x = -100;
    int n = 0;
    for (; n < 60 * 30 && agent.remainingDistance() >= 0.05f; ++n) {
        world.frame(kFrame);
        const Vec3 now = o.position();
        max_x = std::max(max_x, now.x);
        if ((last.z < 0) != (now.z < 0)) {
            EXPECT_GT(now.x, 6.0f) << "crossed z = 0 at frame " << n;
        }
        // It faces where it walks, once it has turned.
        const Vec3 v = agent.velocity();
        if (n > 60 && v.length() > 1) {
            EXPECT_GT(dot(o.forward(), v.normalized()), 0.7f) << "frame " << n;
        }
        last = now;
    }
    EXPECT_LT(agent.remainingDistance(), 0.05f);
    EXPECT_GT(max_x, 6.0f);
    EXPECT_LT(flat_distance(o.position(), goal), 0.05f);
    EXPECT_NEAR(o.position().y, 0.0f, kMeshHeightError);
}

TEST_F(WallLevel, StoppedAgentHoldsItsPlaceAndPathUntilResumed) {
    level();
    GameObject& o = walker({0, 0, -5});
    auto& agent = *o.get_component<NavMeshAgent>();
    world.frame(kFrame);
    ASSERT_TRUE(agent.SetDestination({0, 0, 5}));
    frames(30);
    const Vec3 at = o.position();
    ASSERT_GT(flat_distance(at, {0, 0, -5}), 0.3f);

    // Set in the middle of a frame's work, as game code would; it halts at once.
    agent.isStopped = true;
    EXPECT_EQ(agent.velocity(), Vec3{});
    const float left = agent.remainingDistance();
    frames(60);
    EXPECT_EQ(o.position(), at);
    EXPECT_TRUE(agent.hasPath());
    EXPECT_FLOAT_EQ(agent.remainingDistance(), left);

    agent.isStopped = false;
    world.frame(kFrame);
    EXPECT_NE(o.position(), at);
    frames(60 * 20);
    EXPECT_LT(agent.remainingDistance(), 0.05f);
    EXPECT_LT(flat_distance(o.position(), {0, 0, 5}), 0.05f);
}

struct BodyCase {
    const char* name;
    bool kinematic_before;
};

class AgentBody : public WallLevel, public testing::WithParamInterface<BodyCase> {};

TEST_P(AgentBody, BodyIsKinematicWhileTheAgentRunsAndGetsItsTypeBack) {
    level();
    // A trigger strip across the agent's way: the body sweeps through it as it walks.
    auto strip = world.create_detached("Strip");
    strip->set_position({3, 0.5f, -5});
    auto& sc = strip->add_component<BoxCollider>();
    sc.size = {0.5f, 1, 4};
    sc.isTrigger = true;
    world.place(std::move(strip), nullptr);

    GameObject& o = walker({0, 0, -5}, true, GetParam().kinematic_before);
    auto& agent = *o.get_component<NavMeshAgent>();
    auto& rb = *o.get_component<Rigidbody>();
    auto& physics = PhysicsSystem::of(world).physics();
    EXPECT_TRUE(rb.isKinematic);
    EXPECT_EQ(physics.body_type(rb.body()), physics::BodyType::kinematic);

    world.frame(kFrame);
    ASSERT_TRUE(agent.SetDestination({6, 0, -5}));
    for (int i = 0; i < 60 * 4; ++i) {
        world.frame(kFrame);
        ASSERT_EQ(physics.body_type(rb.body()), physics::BodyType::kinematic) << "frame " << i;
    }
    // Gravity did not pull it through the floor, and the body went where the object went.
    EXPECT_LT(flat_distance(o.position(), {6, 0, -5}), 0.05f);
    EXPECT_NEAR(o.position().y, 0.0f, kMeshHeightError);
    physics::Pose pose = physics.body_pose(rb.body());
    EXPECT_NEAR(pose.position.x, o.position().x, 1e-3f);
    EXPECT_NEAR(pose.position.y, o.position().y, 1e-3f);
    EXPECT_NEAR(pose.position.z, o.position().z, 1e-3f);
    EXPECT_EQ(o.get_component<EnterCounter>()->entered, 1);

    agent.set_enabled(false);
    EXPECT_EQ(rb.isKinematic, GetParam().kinematic_before);
    EXPECT_EQ(physics.body_type(rb.body()),
              GetParam().kinematic_before ? physics::BodyType::kinematic : physics::BodyType::dynamic);
    EXPECT_FALSE(agent.isOnNavMesh());
    agent.set_enabled(true);
    EXPECT_TRUE(rb.isKinematic);
    EXPECT_TRUE(agent.isOnNavMesh());
}

// Game code that writes its body's velocity every frame, as a motor would.
class VelocityWriter : public Component {
    QS_COMPONENT(VelocityWriter)
public:
    Vec3 velocity{0, 0, 4};
    void update() override { object().get_component<Rigidbody>()->set_velocity(velocity); }
};

// How the agent, its kinematic body and a velocity game code writes each frame meet:
// the agent owns the position (the written velocity does nothing), the body is placed
// where the agent put the object in the same frame (its sweep, for triggers, runs at
// the next fixed step), its velocity reads the walk on average (each fixed step sees
// the frames' moves since the last one, so a single reading swings with how frames and
// steps fall: read the agent's velocity for the walk), and once the agent is off the
// written velocity moves the body again.
TEST_F(WallLevel, AnAgentOwnsItsBodyOverAVelocityWrittenEachFrame) {
    level();
    GameObject& o = walker({0, 0, -5}, true, false);
    auto& writer = o.add_component<VelocityWriter>();
    auto& agent = *o.get_component<NavMeshAgent>();
    auto& rb = *o.get_component<Rigidbody>();
    auto& physics = PhysicsSystem::of(world).physics();
    world.frame(kFrame);
    ASSERT_TRUE(agent.SetDestination({6, 0, -5}));

    Vec3 summed;
    int cruising = 0;
    for (int i = 0; i < 90 && agent.remainingDistance() > 0.5f; ++i) {
        world.frame(kFrame);
        physics::Pose pose = physics.body_pose(rb.body());
        EXPECT_NEAR(pose.position.x, o.position().x, 1e-3f) << "frame " << i << ": the body is where the agent put it";
        EXPECT_NEAR(o.position().z, -5.0f, 1e-3f) << "frame " << i << ": the written velocity did not move it";
        if (i > 30) {
            summed += rb.velocity();
            ++cruising;
        }
    }
    ASSERT_GT(cruising, 20);
    Vec3 mean = summed * (1.0f / static_cast<float>(cruising));
    EXPECT_NEAR(mean.x, agent.speed, agent.speed * 0.1f) << "the body's velocity reads the walk";
    EXPECT_NEAR(mean.z, 0.0f, 0.1f);
    EXPECT_NEAR(agent.velocity().x, agent.speed, 1e-3f);
    EXPECT_GT(o.position().x, 2.0f) << "it walked";

    agent.set_enabled(false);
    const float z = o.position().z;
    for (int i = 0; i < 30; ++i) world.frame(kFrame);
    EXPECT_NEAR(o.position().z - z, writer.velocity.z * 0.5f, 0.3f) << "with the agent off, physics moves it by its velocity";
}

INSTANTIATE_TEST_SUITE_P(Cases, AgentBody,
                         testing::Values(BodyCase{"dynamic_body", false}, BodyCase{"kinematic_body", true}),
                         [](const auto& info) { return std::string(info.param.name); });

struct DestinationCase {
    const char* name;
    Vec3 point;
    bool accepted;
};

class AgentDestinations : public WallLevel, public testing::WithParamInterface<DestinationCase> {};

TEST_P(AgentDestinations, PointsOffTheMeshReturnFalseAndKeepThePath) {
    level();
    GameObject& o = walker({0, 0, -5});
    auto& agent = *o.get_component<NavMeshAgent>();
    world.frame(kFrame);
    const Vec3 first{5, 0, -5};
    ASSERT_TRUE(agent.SetDestination(first));
    const float remaining = agent.remainingDistance();
    EXPECT_EQ(agent.SetDestination(GetParam().point), GetParam().accepted);
    if (!GetParam().accepted) {
        EXPECT_TRUE(agent.hasPath());
        EXPECT_LT(flat_distance(agent.destination(), first), 1e-3f);
        EXPECT_FLOAT_EQ(agent.remainingDistance(), remaining);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, AgentDestinations,
                         testing::Values(DestinationCase{"far_outside", {50, 0, 50}, false},
                                         DestinationCase{"high_above", {0, 10, -5}, false},
                                         DestinationCase{"just_past_the_edge", {12, 0, 0}, false},
                                         DestinationCase{"beyond_the_wall", {-3, 0, 4}, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(WallLevel, WithoutAMeshAnAgentRefusesAndIsPlacedOnceOneIsBuilt) {
    GameObject& o = walker({1, 0, -4});
    auto& agent = *o.get_component<NavMeshAgent>();
    EXPECT_FALSE(agent.SetDestination({0, 0, 5}));
    EXPECT_FALSE(agent.isOnNavMesh());
    EXPECT_FALSE(agent.hasPath());
    EXPECT_EQ(agent.remainingDistance(), 0.0f);
    frames(10);
    EXPECT_EQ(o.position(), (Vec3{1, 0, -4}));

    level();
    ASSERT_TRUE(agent.SetDestination({0, 0, 5}));  // builds what the new builder asked for
    EXPECT_TRUE(agent.isOnNavMesh());
    EXPECT_LT(flat_distance(o.position(), {1, 0, -4}), 1e-3f);
    frames(60 * 10);
    EXPECT_LT(flat_distance(o.position(), {0, 0, 5}), 0.05f);
}

TEST_F(WallLevel, SwitchingTheLevelOffDropsItsMeshAndBackOnRebuildsKeepingTheWalk) {
    GameObject& lv = level();
    GameObject& o = walker({0, 0, -5});
    auto& agent = *o.get_component<NavMeshAgent>();
    world.frame(kFrame);
    auto& builder = *lv.get_component<NavMeshBuilder>();
    EXPECT_TRUE(builder.built);
    EXPECT_GT(builder.polygon_count, 0);
    ASSERT_TRUE(agent.SetDestination({0, 0, 5}));
    frames(20);

    lv.set_active(false);
    EXPECT_FALSE(NavSystem::of(world).has_mesh());
    EXPECT_FALSE(agent.isOnNavMesh());
    const Vec3 at = o.position();
    frames(20);
    EXPECT_EQ(o.position(), at);

    lv.set_active(true);
    frames(1);
    EXPECT_TRUE(builder.built);
    EXPECT_TRUE(agent.isOnNavMesh());
    EXPECT_TRUE(agent.hasPath());
    frames(60 * 20);
    EXPECT_LT(flat_distance(o.position(), {0, 0, 5}), 0.05f);
}

TEST_F(WallLevel, WarpTeleportsObjectAndBodyAndKeepsTheDestination) {
    level();
    GameObject& o = walker({0, 0, -5}, true);
    auto& agent = *o.get_component<NavMeshAgent>();
    world.frame(kFrame);
    ASSERT_TRUE(agent.SetDestination({0, 0, 5}));
    // Across the wall in one jump: no sweep, so no trip round.
    ASSERT_TRUE(agent.Warp({0, 0, 3}));
    EXPECT_LT(flat_distance(o.position(), {0, 0, 3}), 1e-3f);
    physics::Pose pose = PhysicsSystem::of(world).physics().body_pose(o.get_component<Rigidbody>()->body());
    EXPECT_NEAR(pose.position.z, 3.0f, 1e-3f);
    EXPECT_NEAR(agent.remainingDistance(), 2.0f, 0.02f);
    frames(60 * 2);
    EXPECT_LT(flat_distance(o.position(), {0, 0, 5}), 0.05f);
}

// How the pieces a designer marks shape the mesh: the way from (0, -5) to (0, 5).
struct SourceCase {
    const char* name;
    bool wall_active;
    float wall_yaw;
    bool wall_from_source_size;  ///< the wall's box from the source, with no collider
    bool wall_is_trigger;        ///< the wall's only collider is a trigger
    bool blocks;
};

class MeshSources : public WallLevel, public testing::WithParamInterface<SourceCase> {};

TEST_P(MeshSources, OnlyActiveMarkedBoxesShapeTheMesh) {
    const SourceCase& c = GetParam();
    GameObject& lv = level(false);
    auto w = world.create_detached("Wall");
    w->set_position({-2, 1, 0});
    w->set_euler_angles({0, c.wall_yaw, 0});
    auto& source = w->add_component<NavMeshSource>();
    source.kind = NavMeshSource::Kind::obstacle;
    if (c.wall_from_source_size) {
        source.size = {16, 2, 0.4f};
    } else {
        auto& bc = w->add_component<BoxCollider>();
        bc.size = {16, 2, 0.4f};
        bc.isTrigger = c.wall_is_trigger;
    }
    w->set_active(c.wall_active);
    world.place(std::move(w), &lv);
    world.frame(kFrame);

    std::vector<Vec3> corners;
    ASSERT_TRUE(NavSystem::of(world).find_path({0, 0, -5}, {0, 0, 5}, corners));
    const float length = path_length(corners);
    if (c.blocks) EXPECT_GT(length, 2 * std::hypot(6.0f, 5.0f)) << c.name;
    else EXPECT_NEAR(length, 10.0f, 0.05f) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MeshSources,
    testing::Values(SourceCase{"collider_box", true, 0, false, false, true},
                    SourceCase{"source_size", true, 0, true, false, true},
                    SourceCase{"inactive", false, 0, false, false, false},
                    SourceCase{"turned_along_the_way", true, 90, false, false, false},
                    SourceCase{"turned_half_round", true, 180, false, false, true},
                    SourceCase{"trigger_only", true, 0, false, true, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(WallLevel, TurnedWallBlocksWhereItNowStands) {
    level(false);
    // Turned a quarter about its centre at (4, 1, 0), it stands along z from -8 to 8.
    box(world.find("Level"), "Wall", {4, 1, 0}, {16, 2, 0.4f}, NavMeshSource::Kind::obstacle, 90);
    world.frame(kFrame);
    std::vector<Vec3> corners;
    ASSERT_TRUE(NavSystem::of(world).find_path({0, 0, 0}, {8, 0, 0}, corners));
    EXPECT_GT(path_length(corners), 2 * std::hypot(4.0f, 8.0f));
}

// A level nobody walks builds no mesh; the first agent (or a query) has it built, and
// the same level played again, as a retry plays it, takes the mesh built before.
TEST_F(WallLevel, OnlyALevelWithAgentsBuildsItsMeshAndAReplayTakesItFromTheCache) {
    NavSystem& sys = NavSystem::of(world);
    GameObject& lv = level();
    frames(3);
    EXPECT_FALSE(sys.has_mesh());
    EXPECT_EQ(sys.meshes_built(), 0u);

    GameObject& o = walker({0, 0, -5});
    frames(1);
    EXPECT_TRUE(sys.has_mesh());
    EXPECT_TRUE(lv.get_component<NavMeshBuilder>()->built);
    EXPECT_EQ(sys.meshes_built(), 1u);

    lv.set_active(false);
    lv.set_active(true);
    frames(1);
    ASSERT_TRUE(o.get_component<NavMeshAgent>()->SetDestination({0, 0, 5}));
    EXPECT_EQ(sys.meshes_built(), 1u) << "the same geometry is not built twice";

    // Moved geometry is another mesh.
    lv.set_active(false);
    lv.find("Wall")->set_position({0, 1, 0});  // from x = -8 to 8
    lv.set_active(true);
    frames(1);
    EXPECT_EQ(sys.meshes_built(), 2u);
    std::vector<Vec3> corners;
    ASSERT_TRUE(sys.find_path({0, 0, -5}, {0, 0, 5}, corners));
    EXPECT_GT(path_length(corners), 2 * std::hypot(8.0f, 5.0f) - 0.5f) << "round an end of the moved wall";
}

TEST_F(WallLevel, NothingWalkableBuildsNoMesh) {
    auto root = world.create_detached("Level");
    root->add_component<NavMeshBuilder>();
    GameObject& lv = world.place(std::move(root), nullptr);
    box(&lv, "Wall", {0, 1, 0}, {4, 2, 0.4f}, NavMeshSource::Kind::obstacle);
    world.frame(kFrame);
    EXPECT_FALSE(NavSystem::of(world).has_mesh());
    EXPECT_FALSE(lv.get_component<NavMeshBuilder>()->built);
    std::vector<Vec3> corners;
    EXPECT_FALSE(NavSystem::of(world).find_path({0, 0, -1}, {0, 0, 1}, corners));
}

TEST_F(WallLevel, TheMeshGoesWithItsSceneAndTheNextSceneBuildsItsOwn) {
    auto scene_with = [](bool wall) {
        return [wall](World& w, Scene& scene) {
            auto lv = w.create_detached("Level");
            lv->add_component<NavMeshBuilder>();
            auto floor = w.create_detached("Floor");
            floor->set_position({0, -0.5f, 0});
            floor->add_component<BoxCollider>().size = {20, 1, 20};
            floor->add_component<NavMeshSource>();
            lv->add_child_detached(std::move(floor));
            if (wall) {
                auto wl = w.create_detached("Wall");
                wl->set_position({-2, 1, 0});
                wl->add_component<BoxCollider>().size = {16, 2, 0.4f};
                wl->add_component<NavMeshSource>().kind = NavMeshSource::Kind::obstacle;
                lv->add_child_detached(std::move(wl));
            }
            w.add_root_detached(scene, std::move(lv));
            return true;
        };
    };
    world.add_scene({"Walled", 0, "", scene_with(true)});
    world.add_scene({"Open", 1, "", scene_with(false)});
    world.add_scene({"Empty", 2, "", [](World&, Scene&) { return true; }});
    auto length = [&] {
        std::vector<Vec3> corners;
        return NavSystem::of(world).find_path({0, 0, -5}, {0, 0, 5}, corners) ? path_length(corners) : -1.0f;
    };

    ASSERT_TRUE(world.open_scene_now("Walled"));
    world.frame(kFrame);
    EXPECT_GT(length(), 2 * std::hypot(6.0f, 5.0f));
    ASSERT_TRUE(world.load_scene("Open"));
    world.frame(kFrame);  // switches at the end of this frame
    world.frame(kFrame);
    EXPECT_NEAR(length(), 10.0f, 0.05f);
    ASSERT_TRUE(world.load_scene("Empty"));
    world.frame(kFrame);
    world.frame(kFrame);
    EXPECT_FALSE(NavSystem::of(world).has_mesh());
    EXPECT_EQ(length(), -1.0f);
}

TEST_F(WallLevel, PatrolWalksItsWaypointsInTurnAndLoops) {
    level();
    std::vector<Ref<GameObject>> points;
    for (Vec3 at : {Vec3{-4, 0, -5}, Vec3{-4, 0, 5}, Vec3{8, 0, 5}}) {
        GameObject& p = world.create_object("Point");
        p.set_position(at);
        points.emplace_back(p);
    }
    GameObject& o = walker({-4, 0, -4});
    auto& agent = *o.get_component<NavMeshAgent>();
    agent.speed = 4;
    auto& patrol = o.add_component<WaypointPatrol>();
    patrol.waypoints = points;

    // Each waypoint is reached in turn: the second only by going round the wall.
    std::vector<int> order;
    int seen = 0;
    for (int i = 0; i < 60 * 40 && patrol.arrivals < 5; ++i) {
        world.frame(kFrame);
        if (patrol.arrivals != seen) {
            seen = patrol.arrivals;
            int reached = (patrol.current + static_cast<int>(points.size()) - 1) % static_cast<int>(points.size());
            order.push_back(reached);
            EXPECT_LT(flat_distance(o.position(), points[static_cast<std::size_t>(reached)]->position()), 0.15f);
        }
    }
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 0, 1}));
}

// Its only waypoint underfoot and no wait: each round takes a frame, so the frame ends
// (it once went round for ever inside the first one).
TEST_F(WallLevel, PatrolOnItsOnlyWaypointGoesRoundOnceAFrame) {
    level();
    GameObject& point = world.create_object("Point");
    point.set_position({-4, 0, -4});
    GameObject& o = walker({-4, 0, -4});
    auto& patrol = o.add_component<WaypointPatrol>();
    patrol.waypoints = {Ref<GameObject>(point)};
    patrol.wait_time = 0;
    for (int i = 0; i < 10; ++i) world.frame(kFrame);
    EXPECT_GE(patrol.arrivals, 1);
    EXPECT_LE(patrol.arrivals, 11);
}

TEST_F(WallLevel, PatrolWithoutLoopStaysAtItsLastWaypoint) {
    level();
    GameObject& a = world.create_object("A");
    a.set_position({2, 0, -5});
    GameObject& b = world.create_object("B");
    b.set_position({2, 0, -2});
    GameObject& o = walker({0, 0, -5});
    auto& patrol = o.add_component<WaypointPatrol>();
    patrol.waypoints = {Ref<GameObject>(a), Ref<GameObject>(b)};
    patrol.loop = false;
    frames(60 * 10);
    EXPECT_EQ(patrol.arrivals, 2);
    EXPECT_LT(flat_distance(o.position(), b.position()), 0.15f);
}

}  // namespace
}  // namespace qs
