// Tornadoes: travelling their waypoints or the player, and the catch.

#include <cmath>

#include "game/hazards/TornadoAI.h"
#include "game/level/GameComplete.h"
#include "game/level/GameOverController.h"
#include "tests/game/hazard_bench.h"
#include "tests/game/room_scene.h"

namespace qs::game {
namespace {

using testing::HazardYard;
using testing::Room;

// The catch is the tornado's own: the player vanishes into the funnel with a cry and the
// music stops, its camera comes in at 3 s and the game-over panel at 8 s, with no death
// sequence of the player's.
TEST(Tornado, SweepsThePlayerAwayAndOpensTheGameOverPanel8sAfterTheTouch) {
    HazardYard yard;
    GameObject& post = yard.run.world().create_object("Post");
    post.set_position(HazardYard::kOrigin + Vec3{0, 0, 6});
    GameObject& t = yard.place("templates/Tornado.tpl", {0, 0, 6});
    auto& ai = *t.get_component<TornadoAI>();
    ai.Waypoints = {Ref<GameObject>(&post)};
    yard.run.frames(2);
    auto& over = *yard.player().get_component<GameOverController>();
    ASSERT_FALSE(ai.TornadoPlayer->active_self());
    ASSERT_FALSE(ai.TornadoCamera->active_self());

    yard.put_player({0, 0, 6});
    const long touched = [&] {
        for (int i = 0; i < 10; ++i) {
            if (!yard.player().active_self()) return yard.frame();
            yard.run.frames(1);
        }
        return -1L;
    }();
    ASSERT_GE(touched, 0) << "the touch deactivates the player";
    EXPECT_TRUE(ai.TornadoPlayer->active_self());
    EXPECT_EQ(yard.plays("TornadoSound"), 1);
    // Not a silent end: the music stops at the touch and the player cries out.
    EXPECT_EQ(yard.plays("PlayerCrySound"), 1);
    auto stops = yard.frames_of({"\"op\":\"stop\"", "\"name\":\"GamePlayMusic\""});
    ASSERT_FALSE(stops.empty());
    EXPECT_EQ(stops.back(), touched);
    auto at = [&](double s) { yard.run.frames(static_cast<int>(touched + std::lround(s * 60) - yard.frame())); };
    at(2.95);
    EXPECT_FALSE(ai.TornadoCamera->active_self());
    at(3.05);
    EXPECT_TRUE(ai.TornadoCamera->active_self());
    at(7.95);
    EXPECT_FALSE(yard.run.active("Hud/GameOverPanel"));
    at(8.05);
    EXPECT_TRUE(yard.run.active("Hud/GameOverPanel"));
    EXPECT_EQ(over.DeathCause, death_cause::swept_away) << "the panel says what happened";
    // None of the player's own death: no death sound, no blast, no retag.
    EXPECT_FALSE(over.playerDead);
    EXPECT_EQ(yard.plays("PlayerDeathSound"), 0);
    EXPECT_EQ(yard.plays("TornadoSound"), 1);
    EXPECT_TRUE(yard.player().compare_tag("Player"));
}

// The exit stands before the tornado in load order, or after it.
std::string tornado_room(const std::string& settings, bool exit_first = true) {
    const std::string exit = "instance \"templates/Exit.tpl\" as Exit { position = (-14, 1, 14) }\n";
    return R"(
instance "templates/Player.tpl" as Player { position = (12, 0, 12) }
)" + std::string(exit_first ? exit : "") +
           R"(object Route {
    object A { position = (-6, 0, -6) }
    object B { position = (6, 0, -6) }
}
instance "templates/Tornado.tpl" as Tornado { position = (-6, 0, -10) TornadoAI { Waypoints = [ @Route/A @Route/B ] )" +
           settings + " } }\n" + (exit_first ? "" : exit);
}

TEST(Tornado, WithoutPatrolItStopsPushingPastItsLastWaypoint) {
    Room room(tornado_room("doPatrol = false"));
    ASSERT_TRUE(room.ok());
    auto& ai = room.get<TornadoAI>("Tornado");
    ASSERT_GE(room.until([&] { return ai.curWayPoint >= 2; }, 30), 0) << "it reaches both points";
    room.seconds(3);
    EXPECT_EQ(ai.curWayPoint, 2);
    EXPECT_EQ(ai.Velocity, Vec3{});
    Vec3 p = room.at("Tornado").position();
    EXPECT_LT(std::hypot(p.x - 6, p.z + 6), 0.3f) << "it stays at the last point";
}

// Wherever the level's exit stands in load order.
TEST(Tornado, AHuntingTornadoFollowsThePlayerUntilTheLevelIsWon) {
    for (bool exit_first : {true, false}) {
        SCOPED_TRACE(exit_first ? "exit before the tornado" : "exit after the tornado");
        Room room(tornado_room("IsPlayerFollowing = true", exit_first));
        ASSERT_TRUE(room.ok());
        auto& ai = room.get<TornadoAI>("Tornado");
        room.seconds(2);
        EXPECT_TRUE(ai.IsPlayerFollowing);
        EXPECT_EQ(ai.Target, room.at("Player").position());
        room.get<GameComplete>("Exit").LevCrossCheck = true;
        room.frames(1);
        EXPECT_FALSE(ai.IsPlayerFollowing) << "within one frame of the win";
        room.frames(2);
        EXPECT_EQ(ai.Target, room.at("Route/A").position()) << "back to its waypoints";
    }
}

TEST(Tornado, WithoutWaypointsItStandsStillAndSaysSoOnce) {
    LogCapture log;
    Room room(R"(instance "templates/Tornado.tpl" as Tornado { position = (0, 0, 0) })");
    ASSERT_TRUE(room.ok());
    room.frames(30);
    EXPECT_EQ(log.count("TornadoAI: tornado room.scene:10 has no waypoint to start from; it stands still"), 1);
    auto& ai = room.get<TornadoAI>("Tornado");
    EXPECT_TRUE(ai.stranded());
    Vec3 p = room.at("Tornado").position();
    EXPECT_LT(std::hypot(p.x, p.z), 0.01f);
}

}  // namespace
}  // namespace qs::game
