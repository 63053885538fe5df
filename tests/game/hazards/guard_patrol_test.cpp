// Guards on their rounds: walking waypoints, stopping after the last, and guards whose
// level data is missing.

#include <cmath>

#include "engine/nav/nav_mesh_agent.h"
#include "tests/game/room_scene.h"

namespace qs::game {
namespace {

using testing::Room;

float flat(Vec3 a, Vec3 b) { return std::hypot(a.x - b.x, a.z - b.z); }

// The player far off in a corner, where no guard's reach comes.
const char* kFarPlayer = R"(
instance "templates/Player.tpl" as Player { position = (-13, 0, -13) }
object Route {
    object A { position = (4, 0, 0) }
    object B { position = (4, 0, 4) }
}
)";

std::string guard(const std::string& settings) {
    return std::string(kFarPlayer) + "instance \"templates/Guard.tpl\" as Guard { EnemyAI { " + settings + " } }\n";
}

TEST(GuardPatrol, WalksItsWaypointsInOrderAtWalkingSpeedAndStartsOver) {
    Room room(guard(R"(enemyOnStartModeType = "WALKING" Waypoints = [ @Route/A @Route/B ])"));
    ASSERT_TRUE(room.ok());
    EnemyAI& g = room.guard();
    room.frames(1);
    EXPECT_EQ(g.Speed, EnemyAI::kWalk);
    EXPECT_EQ(g.agent->speed, EnemyAI::kWalk);
    EXPECT_TRUE(g.AnimController->get_bool("Walking"));
    EXPECT_FALSE(g.AnimController->get_bool("Idle"));

    Vec3 a = room.at("Route/A").position(), b = room.at("Route/B").position();
    // 4 m at 0.8 m/s, reaching within 0.2 of A moves it on to B.
    int to_b = room.until([&] { return g.curWayPoint == 1; });
    ASSERT_GT(to_b, 0);
    EXPECT_LT(flat(room.at("Guard").position(), a), 0.25f);
    EXPECT_NEAR(to_b / 60.0, (4 - 0.2) / 0.8, 0.3);
    // After B the index runs past the end and the next frame wraps it to the first.
    ASSERT_GT(room.until([&] { return g.curWayPoint == 2; }), 0);
    EXPECT_LT(flat(room.at("Guard").position(), b), 0.25f);
    room.frames(1);
    EXPECT_EQ(g.curWayPoint, 0);
    ASSERT_GT(room.until([&] { return g.curWayPoint == 1; }), 0);
    EXPECT_LT(flat(room.at("Guard").position(), a), 0.25f);
}

TEST(GuardPatrol, WithoutPatrolItStopsAfterTheLastWaypoint) {
    Room room(guard(R"(enemyOnStartModeType = "WALKING" doPatrol = false Waypoints = [ @Route/A @Route/B ])"));
    ASSERT_TRUE(room.ok());
    EnemyAI& g = room.guard();
    ASSERT_GT(room.until([&] { return g.curWayPoint == 2; }), 0);
    room.seconds(3);
    // The index stays past the end, the body's velocity is zero, and it stands at B.
    EXPECT_EQ(g.curWayPoint, 2);
    EXPECT_EQ(g.Velocity, Vec3{});
    EXPECT_EQ(room.get<Rigidbody>("Guard").velocity(), Vec3{});
    Vec3 here = room.at("Guard").position();
    room.seconds(2);
    EXPECT_LT(flat(room.at("Guard").position(), here), 1e-3f);
    EXPECT_LT(flat(here, room.at("Route/B").position()), 0.25f);
}

// A standing guard still hands its waypoint to the agent every frame, but at speed 0
// it stays where the level put it.
TEST(GuardPatrol, AStandingGuardStaysPut) {
    Room room(guard(R"(Waypoints = [ @Route/A @Route/B ])"));
    ASSERT_TRUE(room.ok());
    EnemyAI& g = room.guard();
    room.seconds(3);
    EXPECT_EQ(g.Speed, 0.0f);
    EXPECT_TRUE(g.AnimController->get_bool("Idle"));
    EXPECT_LT(flat(room.at("Guard").position(), Vec3{}), 1e-3f);
}

struct BrokenGuard {
    const char* name;
    const char* settings;
    bool alarm_rings;
};

class GuardWithMissingData : public ::testing::TestWithParam<BrokenGuard> {};

// Never reads past its lists: it stands still where it was put and says why, once.
TEST_P(GuardWithMissingData, StandsStillAndLogsOneError) {
    const BrokenGuard& c = GetParam();
    LogCapture log;
    Room room(guard(c.settings));
    ASSERT_TRUE(room.ok());
    EnemyAI& g = room.guard();
    room.frames(2);
    if (c.alarm_rings) g.AlramRinging = true;
    room.frames(1);
    const Vec3 here = room.at("Guard").position();
    room.seconds(3);
    EXPECT_TRUE(g.stranded());
    EXPECT_EQ(g.Speed, 0.0f);
    EXPECT_LT(flat(room.at("Guard").position(), here), 1e-3f);
    std::vector<std::string> errors;
    for (const auto& l : log.lines())
        if (l.level == LogLevel::error && l.text.find("EnemyAI") != std::string::npos) errors.push_back(l.text);
    ASSERT_EQ(errors.size(), 1u);
    // It names the line that placed the guard.
    EXPECT_EQ(errors[0].rfind("EnemyAI: guard room.scene:", 0), 0u) << errors[0];
}

INSTANTIATE_TEST_SUITE_P(
    Cases, GuardWithMissingData,
    ::testing::Values(BrokenGuard{"NoWaypoints", R"(enemyOnStartModeType = "WALKING")", false},
                      BrokenGuard{"EmptyWaypoint", R"(enemyOnStartModeType = "WALKING" Waypoints = [ null ])", false},
                      BrokenGuard{"AlarmWithoutPoint", R"(enemyOnStartModeType = "WALKING" Waypoints = [ @Route/A ])", true}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace qs::game
