// Guards noticing the player, chasing, catching and giving up.

#include <cmath>

#include "engine/input/character_motor.h"
#include "engine/input/joystick.h"
#include "game/level/GameComplete.h"
#include "game/level/GameOverController.h"
#include "tests/game/room_scene.h"

namespace qs::game {
namespace {

using testing::Room;

std::string scene(Vec3 player, const std::string& guard_settings) {
    char p[96];
    std::snprintf(p, sizeof p, "(%g, 0, %g)", player.x, player.z);
    return std::string("instance \"templates/Player.tpl\" as Player { position = ") + p + R"( CharacterMotor { enabled = true } }
object Route {
    object A { position = (-6, 0, 6) }
    object B { position = (-6, 0, 10) }
}
instance "templates/Guard.tpl" as Guard { EnemyAI { Waypoints = [ @Route/A @Route/B ] )" +
           guard_settings + " } }\n";
}

// The player stands still 1.3 m off: its idle detection sphere (1.0) touches the guard's (0.5).
TEST(GuardCatch, FollowsTheTimelineFromTheFirstFrameWithinReach) {
    Room room(scene({1.3f, 0, 0}, ""));
    ASSERT_TRUE(room.ok());
    EnemyAI& g = room.guard();
    auto& over = room.get<GameOverController>("Player");
    CharacterMotor* motor = over.motor();
    ASSERT_NE(motor, nullptr);

    ASSERT_GE(room.until([&] { return g.IsPlayerFollowing; }, 1), 0);
    ASSERT_GE(room.until([&] { return g.ExclamationMark->active_self(); }, 0.1), 0);
    room.frames(1);
    EXPECT_EQ(g.Speed, EnemyAI::kRun);
    EXPECT_TRUE(g.AnimController->get_bool("Running"));

    // t = 0: the first frame within 0.05 of the player's spot.
    ASSERT_GE(room.until([&] { return g.isPlayerDead; }, 5), 0);
    EXPECT_FALSE(motor->enabled());
    EXPECT_EQ(g.Speed, 0.0f);
    EXPECT_TRUE(g.AnimController->get_bool("Attacking"));
    EXPECT_FALSE(over.playerDead);

    auto at = [&](double t) { return static_cast<int>(std::lround(t * 60)); };
    int now = 0;
    auto run_to = [&](double t) {
        room.frames(at(t) - now);
        now = at(t);
    };
    run_to(0.98);
    EXPECT_FALSE(over.playerDead);
    run_to(1.02);
    EXPECT_TRUE(over.playerDead) << "the game-over routine starts at 1 s";
    EXPECT_EQ(over.DeathCause, death_cause::caught);
    EXPECT_TRUE(g.IsPlayerFollowing);
    run_to(3.98);
    EXPECT_FALSE(g.QuestionMark->active_self());
    run_to(4.02);
    EXPECT_EQ(g.Speed, 0.0f) << "thinking stops the guard at 4 s";
    run_to(4.32);
    EXPECT_TRUE(g.QuestionMark->active_self());
    run_to(4.62);
    EXPECT_EQ(g.Speed, EnemyAI::kWalk);
    run_to(5.02);
    EXPECT_FALSE(g.IsPlayerFollowing) << "the chase is cleared at 5 s";
    EXPECT_EQ(g.Speed, EnemyAI::kWalk);
    run_to(5.4);
    EXPECT_FALSE(g.QuestionMark->active_self());
    // Once in its lifetime: it never catches again.
    EXPECT_TRUE(g.isPlayerDead);
    EXPECT_TRUE(g.lookat);
}

// The catch comes in the first frame that starts within 0.05 of the player's spot along
// the path: frames that start nearer than 0.3 but not 0.05 catch nothing.
TEST(GuardCatch, CatchesInTheFirstFrameWithinFiveCentimetres) {
    Room room(scene({1.3f, 0, 0}, ""));
    ASSERT_TRUE(room.ok());
    EnemyAI& g = room.guard();
    ASSERT_GE(room.until([&] { return g.IsPlayerFollowing; }, 1), 0);
    double left = -1;  // the path left by the frame before
    int near_frames = 0;
    for (int i = 0; i < 600 && !g.isPlayerDead; ++i) {
        left = g.agent->remainingDistance();
        room.frames(1);
        if (!g.isPlayerDead && g.Speed == EnemyAI::kRun && left >= 0.05 && left < 0.3) ++near_frames;
    }
    ASSERT_TRUE(g.isPlayerDead);
    EXPECT_LT(left, 0.05);
    EXPECT_GT(near_frames, 5);
}

// With one waypoint, a chase near the player wraps the index every other frame; those
// frames leave the target alone, and the catch still comes on the next chasing frame.
// A won level ends a chase within the frame the win is set.
// Wherever the level's exit stands in load order.
TEST(GuardCatch, AWonLevelEndsTheChaseWithinAFrame) {
    const std::string exit = "instance \"templates/Exit.tpl\" as Exit { position = (12, 1, -12) }\n";
    for (bool exit_first : {true, false}) {
        SCOPED_TRACE(exit_first ? "exit before the guard" : "exit after the guard");
        Room room(exit_first ? exit + scene({1.3f, 0, 0}, "") : scene({1.3f, 0, 0}, "") + exit);
        ASSERT_TRUE(room.ok());
        EnemyAI& g = room.guard();
        ASSERT_GE(room.until([&] { return g.IsPlayerFollowing; }, 1), 0);
        room.get<GameComplete>("Exit").LevCrossCheck = true;
        room.frames(1);
        EXPECT_FALSE(g.IsPlayerFollowing);
    }
}

TEST(GuardCatch, AGuardWithOneWaypointStillCatchesAStandingPlayer) {
    Room room(std::string("instance \"templates/Player.tpl\" as Player { position = (1.3, 0, 0) }\n") + R"(
object Route { object A { position = (-6, 0, 6) } }
instance "templates/Guard.tpl" as Guard { EnemyAI { Waypoints = [ @Route/A ] } }
)");
    ASSERT_TRUE(room.ok());
    EnemyAI& g = room.guard();
    EXPECT_GE(room.until([&] { return g.isPlayerDead; }, 5), 0);
}

// A guard that stood still and lost the player walks its rounds afterwards.
TEST(GuardCatch, AStandingGuardThatLosesThePlayerWalksItsWaypoints) {
    Room room(scene({1.3f, 0, 0}, ""));
    ASSERT_TRUE(room.ok());
    EnemyAI& g = room.guard();
    ASSERT_GE(room.until([&] { return g.IsPlayerFollowing; }, 1), 0);
    room.frames(3);
    room.put_player({-12, 0, -12});
    ASSERT_GE(room.until([&] { return !g.IsPlayerFollowing; }, 1), 0);
    room.seconds(1.5);
    EXPECT_EQ(g.Speed, EnemyAI::kWalk);
    EXPECT_TRUE(g.AnimController->get_bool("Walking"));
    EXPECT_FALSE(g.isPlayerDead);
    EXPECT_FALSE(g.israng) << "thinking clears the alert, so a new sighting alerts again";
    // It heads for its waypoint now.
    Vec3 before = room.at("Guard").position();
    room.seconds(2);
    Vec3 a = room.at("Route/A").position();
    EXPECT_LT(std::hypot(room.at("Guard").position().x - a.x, room.at("Guard").position().z - a.z),
              std::hypot(before.x - a.x, before.z - a.z) - 1.0f);
}

// A runner at 4 m/s meets a chasing guard (1 m/s) 0.083 m closer each 1/60 s frame,
// more than the reach of 0.05 on either side of the meeting at 30 frames a second: the
// catch must come whatever the frame rate and wherever the frames fall. The reach
// itself stays: a runner well to the side goes by.
TEST(GuardCatch, ARunnerMeetingTheGuardIsCaughtAtAnyFrameRate) {
    struct Case {
        float aside;  // the runner's line off the guard's [Unit: m]
        bool caught;
    };
    for (const Case c : {Case{0, true}, Case{0.4f, false}})
        for (int hz : {30, 60, 120, 144})
            for (float guard_x : {0.0f, 0.37f, 0.81f}) {  // where the frames fall at the meeting
                SCOPED_TRACE(::testing::Message() << hz << " Hz, guard at x " << guard_x << ", " << c.aside << " m aside");
                char text[512];
                std::snprintf(text, sizeof text, R"(
object Joystick { Joystick { } }
instance "templates/Player.tpl" as Player { position = (-9, 0, %g) CharacterMotor { enabled = true } }
object Route { object A { position = (%g, 0, 5) } }
instance "templates/Guard.tpl" as Guard { position = (%g, 0, 0) EnemyAI { Waypoints = [ @Route/A ] } }
)",
                              c.aside, guard_x, guard_x);
                Room room(text);
                ASSERT_TRUE(room.ok());
                EnemyAI& g = room.guard();
                room.get<Joystick>("Joystick").set_script_value(1, 0);
                bool noticed = false;
                for (int f = 0; f < 8 * hz && !g.isPlayerDead && room.at("Player").position().x < 6; ++f) {
                    room.world().frame(1.0 / hz);
                    noticed = noticed || g.IsPlayerFollowing;
                }
                EXPECT_TRUE(noticed);
                EXPECT_EQ(g.isPlayerDead, c.caught);
            }
}

// Pressed against a wall, the player stands at the edge of the guards' mesh; a guard
// walking by 0.8 m off notices them and still reaches their spot.
TEST(GuardCatch, APlayerPressedAgainstAWallIsCaughtByAGuardThatNoticedThem) {
    Room room(R"(
object Joystick { Joystick { } }
object Wall { position = (0, 1, -2.5) BoxCollider { size = (30, 2, 1) } NavMeshSource { kind = "obstacle" } }
instance "templates/Player.tpl" as Player { position = (0, 0, -1.6) CharacterMotor { enabled = true } }
object Route { object A { position = (-8, 0, -0.8) } object B { position = (8, 0, -0.8) } }
instance "templates/Guard.tpl" as Guard { position = (-8, 0, -0.8)
    EnemyAI { enemyOnStartModeType = "WALKING" Waypoints = [ @Route/A @Route/B ] curWayPoint = 1 } }
)");
    ASSERT_TRUE(room.ok());
    EnemyAI& g = room.guard();
    room.get<Joystick>("Joystick").set_script_value(0, -0.3f);
    ASSERT_GE(room.until([&] { return g.IsPlayerFollowing; }, 15), 0);
    EXPECT_LT(room.at("Player").position().z, -1.6f) << "it leans on the wall";
    EXPECT_GE(room.until([&] { return g.isPlayerDead; }, 5), 0);
}

}  // namespace
}  // namespace qs::game
