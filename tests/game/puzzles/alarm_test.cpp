// The alarm object: who hears it, and when it falls silent.

#include <string>
#include <vector>

#include "engine/core/trace.h"
#include "game/puzzles/AlramRinging.h"
#include "tests/game/room_scene.h"

namespace qs::game {
namespace {

using testing::Room;

// An alarm over the west half of the room, switched off as levels keep it; one guard
// inside its reach, one outside, each with its alarm point.
std::string alarm_room(const char* player_at) {
    return std::string(R"(
instance "templates/AudioManager.tpl"
instance "templates/Player.tpl" as Player { position = )") +
           player_at + R"( }
object Points {
    object Near { position = (-8, 0, 8) }
    object Far { position = (8, 0, 8) }
    object AlarmPoint { position = (0, 0, 12) tag = "Alram" BoxCollider { isTrigger = true size = (1, 2, 1) center = (0, 1, 0) } }
}
instance "templates/Alarm.tpl" as Alarm { position = (-8, 0, -4) BoxCollider { size = (8, 3, 8) } }
instance "templates/Guard.tpl" as Inside { position = (-8, 0, -4) EnemyAI { Waypoints = [ @Points/Near ] Alram = @Points/AlarmPoint } }
instance "templates/Guard.tpl" as Outside { position = (8, 0, -4) EnemyAI { Waypoints = [ @Points/Far ] Alram = @Points/AlarmPoint } }
)";
}

struct Heard {
    int rang = 0, stopped = 0;
};

struct AlarmCase {
    const char* name;
    const char* player_at;
    bool guard_inside;  ///< the inside guard is there (else it is moved away first)
    bool ends;          ///< some body comes in, so it falls silent 5 s later
};

class AnAlarm : public ::testing::TestWithParam<AlarmCase> {};

// Only a guard in the volume is alerted; any body coming in (the player too) ends the
// alarm 5 s later, and with nobody in it it rings on.
TEST_P(AnAlarm, AlertsTheGuardsInItsVolumeAndEndsFiveSecondsAfterTheFirstBody) {
    const AlarmCase& c = GetParam();
    Heard heard;
    Trace::open_callback([&](std::string_view l) {
        if (l.find("\"name\":\"RingAlramSound\"") == std::string::npos) return;
        if (l.find("\"op\":\"play\"") != std::string::npos) ++heard.rang;
        if (l.find("\"op\":\"stop\"") != std::string::npos) ++heard.stopped;
    });
    Room room(alarm_room(c.player_at));
    ASSERT_TRUE(room.ok());
    EnemyAI& inside = room.guard("Inside");
    EnemyAI& outside = room.guard("Outside");
    if (!c.guard_inside) room.at("Inside").set_position({-8, 0, 8});
    room.seconds(1);
    GameObject& alarm = room.at("Alarm");
    ASSERT_FALSE(alarm.active_self()) << "levels keep it off until a switch rings it";
    EXPECT_EQ(heard.rang, 0);

    alarm.set_active(true);
    EXPECT_EQ(heard.rang, 1) << "it rings as soon as it is on";
    room.frames(2);
    EXPECT_EQ(inside.AlramRinging || inside.israng, c.guard_inside);
    EXPECT_FALSE(outside.AlramRinging || outside.israng) << "out of reach, it hears nothing";

    room.seconds(4.9);
    EXPECT_TRUE(alarm.active_self());
    room.seconds(0.2);
    EXPECT_EQ(alarm.active_self(), !c.ends);
    EXPECT_EQ(heard.stopped, c.ends ? 1 : 0);
    room.seconds(5);
    EXPECT_FALSE(outside.AlramRinging || outside.israng);
    EXPECT_EQ(heard.stopped, c.ends ? 1 : 0) << "the bodies that came in later end nothing more";
    Trace::close();
}

INSTANTIATE_TEST_SUITE_P(
    Bodies, AnAlarm,
    ::testing::Values(AlarmCase{"GuardInside", "(12, 0, 12)", true, true},
                      AlarmCase{"PlayerInside", "(-8, 0, -2)", false, true},
                      AlarmCase{"NobodyInside", "(12, 0, 12)", false, false}),
    [](const auto& info) { return std::string(info.param.name); });

// Five seconds to the frame: the first body comes in at a physics step of one frame, and
// the alarm falls silent and goes off in the 300th frame after it, not one sooner.
TEST(AnAlarmTimed, FallsSilentOnTheFrameFiveSecondsAfterTheFirstBody) {
    int after = 0;  // frames since the one in which the first body came in
    int stopped_in = -1;
    Trace::open_callback([&](std::string_view l) {
        if (l.find("\"name\":\"RingAlramSound\"") != std::string::npos && l.find("\"op\":\"stop\"") != std::string::npos)
            stopped_in = after;
    });
    Room room(alarm_room("(12, 0, 12)"));
    ASSERT_TRUE(room.ok());
    EnemyAI& inside = room.guard("Inside");
    GameObject& alarm = room.at("Alarm");
    room.seconds(1);
    alarm.set_active(true);
    ASSERT_GE(room.until([&] { return inside.AlramRinging; }, 0.2), 0) << "the guard under it came in";
    while (after < 299) {
        ++after;
        room.frames(1);
    }
    EXPECT_TRUE(alarm.active_self());
    EXPECT_EQ(stopped_in, -1);
    ++after;
    room.frames(1);
    EXPECT_FALSE(alarm.active_self());
    EXPECT_EQ(stopped_in, 300);
    Trace::close();
}

// A switch can ring it again once it has fallen silent, and it alerts again.
TEST(AnAlarmRungAgain, RingsAndAlertsAgain) {
    Room room(alarm_room("(12, 0, 12)"));
    ASSERT_TRUE(room.ok());
    EnemyAI& inside = room.guard("Inside");
    GameObject& alarm = room.at("Alarm");
    room.seconds(1);
    alarm.set_active(true);
    room.seconds(5.2);
    ASSERT_FALSE(alarm.active_self());
    // The guard ran off to its point and thought there; bring it back under the alarm.
    ASSERT_GE(room.until([&] { return !inside.AlramRinging && !inside.israng; }, 20), 0);
    ASSERT_TRUE(inside.agent->Warp({-8, 0, -4}));
    room.frames(2);
    alarm.set_active(true);
    room.frames(2);
    EXPECT_TRUE(inside.AlramRinging || inside.israng);
    room.seconds(5.1);
    EXPECT_FALSE(alarm.active_self());
}

}  // namespace
}  // namespace qs::game
