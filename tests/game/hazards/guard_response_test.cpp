// How guards answer the player's pace, turn-back volumes and alarms.

#include <cmath>

#include "engine/core/scene_file.h"
#include "engine/input/joystick.h"
#include "tests/game/room_scene.h"

namespace qs::game {
namespace {

using testing::Room;

float flat(Vec3 a, Vec3 b) { return std::hypot(a.x - b.x, a.z - b.z); }

struct PaceCase {
    const char* name;
    float tilt;
    bool noticed;
};

class PassingAGuard : public ::testing::TestWithParam<PaceCase> {};

// The player goes by 1.6 m from a patrolling guard: creeping (0.8 + 0.5 < 1.6) it is
// not noticed and the guard keeps walking; running (1.5 + 0.5 > 1.6) it is.
TEST_P(PassingAGuard, IsNoticedOnlyWhenItsSphereReaches) {
    const PaceCase& c = GetParam();
    Room room(R"(
object Joystick { Joystick { } }
instance "templates/Player.tpl" as Player { position = (-9, 0, -1.6) CharacterMotor { enabled = true } }
object Route {
    object A { position = (-3, 0, 0) }
    object B { position = (3, 0, 0) }
}
instance "templates/Guard.tpl" as Guard { EnemyAI { enemyOnStartModeType = "WALKING" Waypoints = [ @Route/A @Route/B ] } }
)");
    ASSERT_TRUE(room.ok());
    EnemyAI& g = room.guard();
    room.get<Joystick>("Joystick").set_script_value(c.tilt, 0);
    bool noticed = false;
    float closest = 100;
    while (room.at("Player").position().x < 9 && room.world().time() < 30) {
        room.frames(1);
        noticed = noticed || g.IsPlayerFollowing;
        closest = std::min(closest, flat(room.at("Player").position(), room.at("Guard").position()));
        if (!c.noticed) {
            ASSERT_EQ(g.Speed, EnemyAI::kWalk) << "keeps patrolling";
        }
    }
    EXPECT_EQ(noticed, c.noticed);
    if (!c.noticed) {
        EXPECT_GE(closest, 1.55f) << "it stayed out of reach";
    }
}

INSTANTIATE_TEST_SUITE_P(Paces, PassingAGuard,
                         ::testing::Values(PaceCase{"LightTilt", 0.5f, false}, PaceCase{"FullTilt", 1.0f, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// Walking east towards B it meets the first volume and turns to C; the second volume,
// on its way to C and within 5 s, does nothing. After 5 s the first one is live again.
TEST(GuardTurnBack, ASecondVolumeWithinFiveSecondsIsIgnored) {
    Room room(R"(
instance "templates/Player.tpl" as Player { position = (-13, 0, 13) }
object Route {
    object A { position = (-8, 0, 0) }
    object B { position = (8, 0, 0) }
    object C { position = (-8, 0, 6) }
}
instance "templates/TurnBack.tpl" as First { position = (-4, 0, 0) }
instance "templates/TurnBack.tpl" as Second { position = (-5.5, 0, 3) BoxCollider { size = (3, 2, 3) } }
instance "templates/Guard.tpl" as Guard { position = (-8, 0, 0)
    EnemyAI { enemyOnStartModeType = "WALKING" Waypoints = [ @Route/A @Route/B @Route/C ] curWayPoint = 1 } }
)");
    ASSERT_TRUE(room.ok());
    EnemyAI& g = room.guard();
    auto& first = room.get<BoxCollider>("First");
    ASSERT_GE(room.until([&] { return g.TriggerCheck; }, 10), 0);
    const double turned_at = room.world().time();
    EXPECT_EQ(g.curWayPoint, 2);
    EXPECT_EQ(g.CurrentNavMeshObstacle.get(), &room.at("First"));
    EXPECT_FALSE(first.enabled());
    // It heads for C, through the second volume.
    auto inside_second = [&] {
        Vec3 d = room.at("Guard").position() - room.at("Second").position();
        return std::fabs(d.x) < 1.2f && std::fabs(d.z) < 1.2f;
    };
    ASSERT_GE(room.until(inside_second, 5), 0);
    ASSERT_LT(room.world().time() - turned_at, 5);
    room.frames(2);
    EXPECT_EQ(g.curWayPoint, 2);
    EXPECT_EQ(g.CurrentNavMeshObstacle.get(), &room.at("First"));
    // 5 s after the first: the volume is back and turn-backs count again.
    ASSERT_GE(room.until([&] { return !g.TriggerCheck; }, 5), 0);
    EXPECT_NEAR(room.world().time() - turned_at, 5, 0.05);
    EXPECT_TRUE(first.enabled());
    EXPECT_EQ(g.Target, room.at("Route/C").position());
}

const char* kAlarmRoom = R"(
instance "templates/Player.tpl" as Player { position = (-13, 0, -13) }
object Route { object A { position = (0, 0, 0) } object B { position = (0, 0, 4) } }
object AlarmPoint {
    position = (8, 0, 0)
    tag = "Alram"
    BoxCollider { isTrigger = true size = (1, 2, 1) center = (0, 1, 0) }
}
)";

// An awake guard runs to the alarm point, thinks there, and goes back to its rounds.
TEST(GuardAlarm, AnAwakeGuardRunsToTheAlarmAndThenWalksItsRounds) {
    Room room(std::string(kAlarmRoom) + R"(instance "templates/Guard.tpl" as Guard {
        EnemyAI { enemyOnStartModeType = "WALKING" Waypoints = [ @Route/A @Route/B ] Alram = @AlarmPoint } }
)");
    ASSERT_TRUE(room.ok());
    EnemyAI& g = room.guard();
    room.seconds(1);
    g.AlramRinging = true;
    room.frames(3);
    EXPECT_EQ(g.Target, room.at("AlarmPoint").position());
    EXPECT_EQ(g.Speed, EnemyAI::kRun);
    EXPECT_TRUE(g.ExclamationMark->active_self());
    EXPECT_TRUE(g.israng);
    // Reaching the alarm's volume it stops to think; the flags clear 0.8 s later.
    ASSERT_GE(room.until([&] { return g.Speed == 0.0f; }, 15), 0);
    EXPECT_LT(flat(room.at("Guard").position(), room.at("AlarmPoint").position()), 1.5f);
    room.seconds(1);
    EXPECT_FALSE(g.AlramRinging);
    EXPECT_FALSE(g.israng);
    EXPECT_EQ(g.Speed, EnemyAI::kWalk);
    room.seconds(0.6);
    EXPECT_FALSE(g.QuestionMark->active_self());
    EXPECT_EQ(g.Target, room.at(g.curWayPoint == 0 ? "Route/A" : "Route/B").position());
}

// A sleeping guard woken by an alarm sits up at once, heads for the alarm 2 s later and
// runs 2.2 s after that, towards where the player stood then.
TEST(GuardAlarm, ASleepingGuardWakesInStages) {
    Room room(std::string(kAlarmRoom) + R"(instance "templates/SleepingGuard.tpl" as Guard {
        EnemyAI { Waypoints = [ @Route/A @Route/B ] Alram = @AlarmPoint } }
)");
    ASSERT_TRUE(room.ok());
    EnemyAI& g = room.guard();
    room.frames(2);
    EXPECT_EQ(room.at("Guard").tag(), "SleepingEnemy");
    EXPECT_TRUE(g.AnimController->get_bool("Sleeping"));
    EXPECT_TRUE(g.AnimController->get_bool("Idle"));
    ASSERT_TRUE(g.SleepBuzZ && g.SleepBuzZ->active_in_hierarchy());
    g.AlramRinging = true;
    room.frames(1);
    EXPECT_TRUE(g.SleepingEnemyEntry);
    EXPECT_FALSE(g.AnimController->get_bool("Sleeping"));
    EXPECT_TRUE(g.AnimController->get_bool("Running"));
    EXPECT_EQ(g.Speed, 0.0f);
    room.seconds(2.05);
    EXPECT_TRUE(g.ExclamationMark->active_self());
    EXPECT_FALSE(g.SleepBuzZ) << "the sleep sign is gone once it wakes";
    EXPECT_EQ(g.Speed, 0.0f);
    room.seconds(2.2);
    EXPECT_EQ(g.Speed, EnemyAI::kRun);
    EXPECT_EQ(g.Target, room.at("Player").position());
}

// The wake's stages on their frames: 2 s after waking it turns to the alarm and (its wait
// of 0 is the next frame) shows its mark, 2.2 s after that it runs.
TEST(GuardAlarm, ASleepingGuardsStagesFallOnTheirFrames) {
    Room room(std::string(kAlarmRoom) + R"(instance "templates/SleepingGuard.tpl" as Guard {
        EnemyAI { Waypoints = [ @Route/A @Route/B ] Alram = @AlarmPoint } }
)");
    ASSERT_TRUE(room.ok());
    EnemyAI& g = room.guard();
    room.frames(2);
    g.AlramRinging = true;
    room.frames(1);
    ASSERT_TRUE(g.SleepingEnemyEntry);
    const std::int64_t woke = room.world().frame_count();
    std::int64_t marked = -1, runs = -1;
    for (int f = 0; f < 300 && runs < 0; ++f) {
        room.frames(1);
        const std::int64_t at = room.world().frame_count() - woke;
        if (marked < 0 && g.ExclamationMark->active_self()) marked = at;
        if (runs < 0 && g.Speed == EnemyAI::kRun) runs = at;
    }
    EXPECT_EQ(marked, 120 + 1);
    EXPECT_EQ(runs, 120 + 1 + 132);
}

// The dump shows every guard's declared fields, so a run can be checked from outside.
TEST(GuardDump, ShowsEveryField) {
    Room room(std::string(kAlarmRoom) + R"(instance "templates/Guard.tpl" as Guard {
        EnemyAI { enemyOnStartModeType = "WALKING" Waypoints = [ @Route/A @Route/B ] Alram = @AlarmPoint } }
)");
    ASSERT_TRUE(room.ok());
    room.seconds(1);
    const std::string dump = dump_world_json(room.world());
    const std::size_t at = dump.find("\"EnemyAI\"");
    ASSERT_NE(at, std::string::npos);
    for (const char* field :
         {"enemyOnStartModeType", "Waypoints", "Speed", "curWayPoint", "doPatrol", "Target", "MoveDirection", "Velocity",
          "agent", "AnimController", "Player", "Alram", "AlramRinging", "CurrentNavMeshObstacle", "TriggerCheck",
          "IsPlayerFollowing", "QuestionMark", "ExclamationMark", "SleepBuzZ", "GameCompleteScript",
          "GameOverFunctionScript", "lookat", "isPlayerDead", "SleepingEnemyEntry", "israng"})
        EXPECT_NE(dump.find(std::string("\"") + field + "\"", at), std::string::npos) << field;
    EXPECT_NE(dump.find("\"WALKING\"", at), std::string::npos);
    EXPECT_NE(dump.find("\"Speed\": 0.8", at), std::string::npos);
}

}  // namespace
}  // namespace qs::game
