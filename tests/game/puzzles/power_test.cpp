// Puzzle elements in the shipped gameplay scene: switches, speed pads, water tubes and
// hiding spots walked onto by the real player, with the real manager, camera and audio.

#include <cmath>
#include <string>

#include "engine/input/character_motor.h"
#include "engine/input/follow_camera.h"
#include "game/bombs/BombController.h"
#include "game/level/GameManager.h"
#include "game/level/GameOverController.h"
#include "game/puzzles/PlayerCharacterAnimator.h"
#include "game/puzzles/PlayerTrailController.h"
#include "game/puzzles/Power.h"
#include "tests/game/hazard_bench.h"
#include "tests/game/room_scene.h"

namespace qs::game {
namespace {

using testing::HazardYard;

constexpr Vec3 kAway{0, 0, -8};  // a spot on the yard's floor clear of every element

// The yard with the player standing clear of where the elements go.
struct Yard : HazardYard {
    Yard() {
        put_player(kAway);
        run.frames(1);
    }
};

Power& power_of(GameObject& o) { return *o.get_component<Power>(); }
GameObject& button_of(GameObject& o) { return o.child(0); }
Color button_colour(GameObject& o) { return button_of(o).get_component<MeshRenderer>()->shown_color(); }
GameObject* camera_target(HazardYard& yard) { return yard.run.find("Camera")->get_component<FollowCamera>()->target.get(); }

int errors_with(HazardYard& yard, const std::string& text) {
    int n = 0;
    for (const auto& l : yard.run.trace)
        if (l.find("\"level\":\"error\"") != std::string::npos && l.find(text) != std::string::npos) ++n;
    return n;
}

// Frames until the next physics step has run (a frame of 1/60 s may hold none of the
// 0.02 s steps), so that a move is seen by the trigger volumes.
void until_physics_step(HazardYard& yard) {
    auto& physics = PhysicsSystem::of(yard.run.world());
    const auto before = physics.steps();
    for (int i = 0; i < 3 && physics.steps() == before; ++i) yard.run.frames(1);
}

// One step onto an element; the frame the entry was seen in.
long step_on(HazardYard& yard, GameObject& element) {
    Vec3 p = element.position() - HazardYard::kOrigin;
    yard.put_player({p.x, 0, p.z});
    until_physics_step(yard);
    return yard.frame();
}
void step_off(HazardYard& yard) {
    yard.put_player(kAway);
    until_physics_step(yard);
}

TEST(DoorSwitch, WalkedOnTwiceSinksTheDoorOnceAndStaysDown) {
    Yard yard;
    GameObject& sw = yard.place("templates/DoorSwitch.tpl", {0, 0, 0});
    GameObject& door = yard.place("templates/Door.tpl", {0, 0, 6});
    Power& p = power_of(sw);
    p.DoorToOpen = &door;
    yard.run.frames(15);
    EXPECT_TRUE(sw.child(1).active_self()) << "the hint shows before the first use";
    EXPECT_NEAR(button_of(sw).local_position().y, Power::kButtonUp, 1e-4);

    const long pressed = step_on(yard, sw);
    EXPECT_TRUE(p.OpenDoor);
    EXPECT_EQ(button_colour(sw), p.ButtonDisableColour);
    EXPECT_TRUE(yard.sound_frames("OpenDoorSound").empty()) << "the door waits for the next frame";
    yard.run.frames(1);
    ASSERT_EQ(yard.sound_frames("OpenDoorSound").size(), 1u);
    EXPECT_GT(yard.sound_frames("OpenDoorSound")[0], pressed);
    yard.run.seconds(1.6);
    EXPECT_NEAR(door.local_position().y, Power::kDoorSunk, 1e-3);
    EXPECT_NEAR(button_of(sw).local_position().y, Power::kButtonDown, 1e-4);
    EXPECT_EQ(yard.run.setting("task5"), 1);
    EXPECT_FALSE(sw.child(1).active_self()) << "the hint goes with the first use";

    step_off(yard);
    step_on(yard, sw);
    yard.run.seconds(2);
    EXPECT_EQ(yard.plays("OpenDoorSound"), 1);
    EXPECT_NEAR(door.local_position().y, Power::kDoorSunk, 1e-3);
    EXPECT_NEAR(button_of(sw).local_position().y, Power::kButtonDown, 1e-4) << "leaving does not raise a spent switch";
    EXPECT_EQ(button_colour(sw), p.ButtonDisableColour);
}

// The numbers of the door switch as written: the button stands at 0.22 and is pressed to
// 0.1; the door sinks to -3 over 1.5 s from the frame its sound plays, arriving on the
// 90th frame and not before.
TEST(DoorSwitch, ItsHeightsAndTheDoorsSinkingFallOnTheirFrames) {
    Yard yard;
    GameObject& sw = yard.place("templates/DoorSwitch.tpl", {0, 0, 0});
    GameObject& door = yard.place("templates/Door.tpl", {0, 0, 6});
    power_of(sw).DoorToOpen = &door;
    yard.run.frames(15);
    EXPECT_NEAR(button_of(sw).local_position().y, 0.22f, 1e-4);
    step_on(yard, sw);
    while (yard.sound_frames("OpenDoorSound").empty()) yard.run.frames(1);
    const long opened = yard.sound_frames("OpenDoorSound")[0];
    yard.run.frames(static_cast<int>(opened + 89 - yard.frame()));
    EXPECT_GT(door.local_position().y, -3 + 1e-3) << "still sinking on the 89th frame";
    yard.run.frames(1);
    EXPECT_NEAR(door.local_position().y, -3, 1e-4);
    EXPECT_NEAR(button_of(sw).local_position().y, 0.1f, 1e-4);
}

// The laser and the electric field go in the frame after the press, once.
TEST(CuttingSwitches, SwitchOffTheirTargetInTheFrameAfterThePress) {
    struct Case {
        const char* tpl;
        const char* target;
        const char* sound;
        const char* key;
    } cases[] = {
        {"templates/LaserSwitch.tpl", "templates/Laser.tpl", "CutCCTLaserSound", "task2"},
        {"templates/ElectricSwitch.tpl", "templates/ElectricField.tpl", "CutElectricCircuitSound", "task3"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tpl);
        Yard yard;
        GameObject& sw = yard.place(c.tpl, {0, 0, 0});
        GameObject& target = yard.place(c.target, {6, 0, 6});
        power_of(sw).CommonGameObject = &target;
        yard.run.frames(2);
        step_on(yard, sw);
        EXPECT_TRUE(target.active_self());
        yard.run.frames(1);
        EXPECT_FALSE(target.active_self());
        if (auto* capsule = target.get_component<CapsuleCollider>()) {
            EXPECT_FALSE(capsule->enabled());
        }
        step_off(yard);
        step_on(yard, sw);
        yard.run.frames(2);
        EXPECT_EQ(yard.plays(c.sound), 1);
        EXPECT_EQ(yard.run.setting(c.key), 1);
    }
}

TEST(BombSwitch, ShowsTheBombForThreeSecondsAndArmsItHalfASecondAfterTheStep) {
    Yard yard;
    GameObject& sw = yard.place("templates/BombSwitch.tpl", {0, 0, 0});
    GameObject& bomb = yard.place("templates/SimpleBomb.tpl", {8, 1, 8});
    auto& controller = *bomb.get_component<BombController>();
    power_of(sw).CommonGameObject = &bomb;
    yard.run.frames(2);

    const long stepped = step_on(yard, sw);
    EXPECT_EQ(camera_target(yard), &bomb);
    EXPECT_FALSE(controller.IsBombReady);
    yard.run.frames(28);
    EXPECT_FALSE(controller.IsBombReady) << "armed only 0.5 s after the step";
    yard.run.frames(2);
    EXPECT_TRUE(controller.IsBombReady);
    EXPECT_NEAR((yard.frame() - stepped) / 60.0, 0.5, 1.5 / 60);
    EXPECT_EQ(yard.run.setting("task4"), 1);
    yard.run.seconds(1.5);
    EXPECT_EQ(yard.plays("BombBlastSound"), 1) << "the armed bomb runs its fuse and blasts";
    EXPECT_EQ(camera_target(yard), &bomb) << "still watching at 2 s";
    yard.run.seconds(1.1);
    EXPECT_EQ(camera_target(yard), &yard.player()) << "back on the player after 3 s";
}

// The camera watches what a switch acts on for its seconds and is back on the player on
// the frame they end: 3 s for the bomb switch, 4 s for the alarm switch.
TEST(CameraFocus, ComesBackToThePlayerOnTheFrameItsTimeEnds) {
    struct Case {
        const char* sw;
        const char* target;
        Vec3 at;
        int frames;
    } cases[] = {{"templates/BombSwitch.tpl", "templates/SimpleBomb.tpl", {8, 1, 8}, 180},
                 {"templates/AlarmSwitch.tpl", "templates/Alarm.tpl", {10, 0, 10}, 240}};
    for (const auto& c : cases) {
        Yard yard;
        GameObject& sw = yard.place(c.sw, {0, 0, 0});
        GameObject& target = yard.place(c.target, c.at);
        power_of(sw).CommonGameObject = &target;
        yard.run.frames(2);
        const long stepped = step_on(yard, sw);
        ASSERT_EQ(camera_target(yard), &target) << c.sw;
        step_off(yard);
        while (camera_target(yard) != &yard.player() && yard.frame() - stepped < 400) yard.run.frames(1);
        EXPECT_EQ(yard.frame() - stepped, c.frames) << c.sw;
    }
}

// Left within 0.5 s: the button rises on leaving, then the routine presses it, and it
// stays down until the next exit.
TEST(AlarmSwitch, LeftWithinHalfASecondRisesThenIsPressed) {
    Yard yard;
    GameObject& sw = yard.place("templates/AlarmSwitch.tpl", {0, 0, 0});
    GameObject& alarm = yard.place("templates/Alarm.tpl", {10, 0, 10});
    ASSERT_FALSE(alarm.active_self()) << "the alarm waits, switched off, for its switch";
    Power& p = power_of(sw);
    p.CommonGameObject = &alarm;
    yard.run.frames(2);

    step_on(yard, sw);
    EXPECT_EQ(camera_target(yard), &alarm);
    EXPECT_EQ(button_colour(sw), p.ButtonEnabledColour) << "not pressed on the step itself";
    yard.run.frames(10);
    step_off(yard);
    EXPECT_EQ(button_colour(sw), p.ButtonEnabledColour);
    yard.run.frames(6);
    EXPECT_NEAR(button_of(sw).local_position().y, Power::kButtonUp, 1e-4) << "risen on leaving";
    EXPECT_FALSE(alarm.active_self());
    yard.run.frames(15);
    EXPECT_TRUE(alarm.active_self()) << "the alarm object is switched on 0.5 s after the step";
    EXPECT_EQ(yard.plays("RingAlramSound"), 1);
    EXPECT_EQ(button_colour(sw), p.ButtonDisableColour);
    yard.run.seconds(1);
    EXPECT_NEAR(button_of(sw).local_position().y, Power::kButtonDown, 1e-4) << "and stays down";
    EXPECT_EQ(yard.run.setting("task7"), 1);
    yard.run.seconds(2.6);
    EXPECT_EQ(camera_target(yard), &yard.player()) << "the camera comes back after 4 s";

    // Every entry rings again; the next exit raises the button.
    alarm.set_active(false);
    step_on(yard, sw);
    yard.run.seconds(0.6);
    EXPECT_TRUE(alarm.active_self());
    step_off(yard);
    EXPECT_EQ(button_colour(sw), p.ButtonEnabledColour);
}

// Three quick steps on pads: the player runs in power mode for 10 s.
TEST(SpeedPad, ThreeQuickStepsGivePowerForTenSeconds) {
    Yard yard;
    PlayerCharacterAnimator::PlayerInPowerMode = false;
    GameObject& pad = yard.place("templates/SpeedPad.tpl", {0, 0, 0});
    auto& trails = *yard.player().get_component<PlayerTrailController>();
    yard.run.frames(2);

    const long first = step_on(yard, pad);
    EXPECT_TRUE(PlayerCharacterAnimator::PlayerInPowerMode);
    EXPECT_EQ(button_colour(pad), power_of(pad).ButtonDisableColour);
    for (int i = 0; i < 2; ++i) {
        yard.run.frames(14);
        step_off(yard);
        EXPECT_EQ(button_colour(pad), power_of(pad).ButtonEnabledColour) << "the pad rises as the player leaves";
        yard.run.frames(14);
        step_on(yard, pad);
    }
    EXPECT_EQ(trails.DisableDelayTime, 3);
    EXPECT_EQ(yard.plays("PowerSpeedSound"), 3);
    step_off(yard);
    int ended = -1;
    for (int f = 0; f < 12 * 60 && ended < 0; ++f) {
        yard.run.frames(1);
        if (!PlayerCharacterAnimator::PlayerInPowerMode) ended = static_cast<int>(yard.frame() - first);
    }
    EXPECT_NEAR(ended / 60.0, 10.0, 2.0 / 60);
    EXPECT_EQ(yard.run.setting("task1"), 1);
    PlayerCharacterAnimator::PlayerInPowerMode = false;
}

// A hint is hidden by the first use of its kind, and from then on in every element of
// that kind as soon as it becomes active (a later level, another run); a stored value
// other than 0 or 1 keeps it shown.
TEST(FirstUseHints, HiddenForGoodAfterTheFirstUseUnlessTheFlagIsOdd) {
    struct Case {
        const char* name;
        int stored;         // -1: never written
        bool shown_before;  // on activation
        bool shown_after;   // after a use
        int stored_after;
    } cases[] = {
        {"never used", -1, true, false, 1},
        {"used before", 1, false, false, 1},
        {"odd flag", 2, true, true, 2},
        {"negative flag", -3, true, true, -3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Yard yard;
        if (c.stored != -1) yard.run.settings().set_int("task5", c.stored);
        GameObject& sw = yard.place("templates/DoorSwitch.tpl", {0, 0, 0});
        GameObject& door = yard.place("templates/Door.tpl", {0, 0, 6});
        power_of(sw).DoorToOpen = &door;
        yard.run.frames(2);
        EXPECT_EQ(sw.child(1).active_self(), c.shown_before);
        step_on(yard, sw);
        yard.run.frames(2);
        EXPECT_EQ(sw.child(1).active_self(), c.shown_after);
        EXPECT_EQ(yard.run.setting("task5", -1), c.stored_after);

        // The next level's door switch.
        GameObject& later = yard.place("templates/DoorSwitch.tpl", {8, 0, 0});
        yard.run.frames(1);
        EXPECT_EQ(later.child(1).active_self(), c.shown_after);
    }
}

struct Tubes {
    Yard yard;
    GameObject* t1;
    GameObject* t2;
    Tubes() {
        t1 = &yard.place("templates/WaterTube.tpl", {0, 0, 0});
        t2 = &yard.place("templates/WaterTube.tpl", {10, 0, 0});
        Power& a = power_of(*t1);
        a.PlayerPositionDiveOutFromWater = t2->find("Out");
        a.OtherSideGameObjectBubbleParticle = t2->find("Bubbles");
        yard.run.frames(2);
    }
    Power& a() { return power_of(*t1); }
    GameObject& bubbles(GameObject& t) { return *t.find("Bubbles"); }
    Color tube_colour(GameObject& t) { return t.get_component<MeshRenderer>()->shown_color(); }
    bool crossed(GameObject& t) { return t.find("Spent")->active_self(); }
};

TEST(WaterTube, DivesInComesOutThroughThePanelAndFlipsItsState) {
    Tubes t;
    HazardYard& yard = t.yard;
    GameObject& player = yard.player();
    auto* motor = player.get_component<CharacterMotor>();
    auto* gm = GameManager::Instance.get();
    ASSERT_NE(gm, nullptr);
    EXPECT_EQ(t.tube_colour(*t.t1), t.a().ButtonEnabledColour);
    EXPECT_FALSE(t.crossed(*t.t1));

    step_on(yard, *t.t1);
    EXPECT_TRUE(t.a().PlayerInCave);
    EXPECT_EQ(player.tag(), "Untagged");
    EXPECT_TRUE(player.get_component<BoxCollider>()->isTrigger);
    EXPECT_FALSE(motor->enabled());
    EXPECT_EQ(yard.plays("JumpIntoWaterSound"), 1);
    EXPECT_EQ(yard.run.setting("task6"), 1);
    EXPECT_FALSE(t.t1->child(1).active_self());

    // The second half of the dive comes 0.8 s (48 frames) after the dive, to the frame.
    const long dived = yard.sound_frames("JumpIntoWaterSound").at(0);
    while (player.active_self() && yard.frame() - dived < 60) yard.run.frames(1);
    EXPECT_EQ(yard.frame() - dived, 48);
    EXPECT_FALSE(player.active_self());
    EXPECT_FALSE(t.bubbles(*t.t1).active_self());
    EXPECT_TRUE(t.bubbles(*t.t2).active_self());
    EXPECT_FALSE(player.get_component<BoxCollider>()->isTrigger);
    EXPECT_TRUE(motor->enabled());
    EXPECT_EQ(gm->DiveOutFromWaterPositionObject.get(), t.t2->find("Out"));
    EXPECT_TRUE(gm->DiveOutFromWater->active_self()) << "the dive-out panel is up";

    ASSERT_TRUE(yard.run.click("DiveOut"));
    yard.run.frames(2);
    EXPECT_TRUE(player.active_self());
    EXPECT_EQ(player.tag(), "Player");
    EXPECT_NEAR((player.position() - t.t2->find("Out")->position()).length(), 0, 0.1);
    EXPECT_FALSE(gm->DiveOutFromWater->active_self());
    EXPECT_TRUE(t.a().PlayerInCave) << "leaving the first tube hidden changed nothing";

    // Back into the first tube while it counts the player as through: a splash out,
    // both bubbles gone, nobody moved; then the exit flips it back.
    long jumps = yard.plays("JumpIntoWaterSound");
    step_on(yard, *t.t1);
    Vec3 stood = player.position();
    yard.run.frames(3);
    EXPECT_EQ(yard.plays("JumpOutFromWaterSound"), 1);
    EXPECT_EQ(yard.plays("JumpIntoWaterSound"), jumps);
    EXPECT_FALSE(t.bubbles(*t.t1).active_self());
    EXPECT_FALSE(t.bubbles(*t.t2).active_self());
    EXPECT_NEAR((player.position() - stood).length(), 0, 0.05);
    EXPECT_EQ(t.tube_colour(*t.t1), t.a().ButtonDisableColour) << "coloured while the player stands in it";
    // Blue and grey are near in lightness: the grey comes with a cross, for players
    // who cannot tell the two apart.
    EXPECT_TRUE(t.crossed(*t.t1));
    step_off(yard);
    EXPECT_FALSE(t.a().PlayerInCave);
    EXPECT_EQ(t.tube_colour(*t.t1), t.a().ButtonEnabledColour);
    EXPECT_FALSE(t.crossed(*t.t1));
    step_on(yard, *t.t1);
    EXPECT_TRUE(t.a().PlayerInCave) << "and the next entry dives again";
    EXPECT_EQ(yard.plays("JumpIntoWaterSound"), jumps + 1);
}

TEST(WaterTube, DivingWhileDeadOnlyRecordsTheFirstUse) {
    Tubes t;
    HazardYard& yard = t.yard;
    yard.player().get_component<GameOverController>()->playerDead = true;
    step_on(yard, *t.t1);
    yard.run.seconds(1);
    EXPECT_EQ(yard.run.setting("task6"), 1);
    EXPECT_FALSE(t.a().PlayerInCave);
    EXPECT_TRUE(yard.player().active_self());
    EXPECT_EQ(yard.player().tag(), "Player");
    EXPECT_EQ(yard.plays("JumpIntoWaterSound"), 0);
    EXPECT_FALSE(GameManager::Instance.get()->DiveOutFromWater->active_self());
}

TEST(HidingSpot, HidesAndShowsThePlayerAgainOnLeaving) {
    Yard yard;
    GameObject& spot = yard.place("templates/HidingSpot.tpl", {0, 0, 0});
    yard.run.frames(2);
    step_on(yard, spot);
    EXPECT_EQ(yard.player().tag(), "PlayerUntagged");
    EXPECT_TRUE(spot.child(0).active_self()) << "the cover closes over the player";
    EXPECT_EQ(yard.plays("HideHimselfSound"), 1);
    step_off(yard);
    EXPECT_EQ(yard.player().tag(), "Player");
    EXPECT_FALSE(spot.child(0).active_self());
}

// A hidden player walking out of a spot it never entered as "Player" (two spots side by
// side, say) gets its own tag back: the spot remembers nobody to give it to.
TEST(HidingSpot, LeavingASpotThatRememberedNobodyRestoresTheLeaversTag) {
    Yard yard;
    GameObject& spot = yard.place("templates/HidingSpot.tpl", {0, 0, 0});
    yard.run.frames(2);
    yard.player().set_tag("PlayerUntagged");
    step_on(yard, spot);
    EXPECT_FALSE(power_of(spot).Player);
    step_off(yard);
    EXPECT_EQ(yard.player().tag(), "Player");
    EXPECT_FALSE(spot.child(0).active_self());
}

// The guard stands within reach of the spot: the player hidden in it is never chased
// and lives; standing on the same spot without the bushes, it is caught.
TEST(HidingSpot, AHiddenPlayerIsNotChased) {
    for (bool hidden : {true, false}) {
        SCOPED_TRACE(hidden ? "hidden" : "in the open");
        testing::Room room(std::string("instance \"templates/Player.tpl\" as Player { position = (0, 0, -6) "
                                       "CharacterMotor { enabled = true } }\n"
                                       "object Post { position = (1.3, 0, 0) }\n"
                                       "instance \"templates/Guard.tpl\" as Guard { position = (1.3, 0, 0) "
                                       "EnemyAI { Waypoints = [ @Post ] } }\n") +
                           (hidden ? "instance \"templates/HidingSpot.tpl\" as Spot { }\n" : ""));
        ASSERT_TRUE(room.ok());
        room.frames(2);
        room.put_player({0, 0, 0});
        room.seconds(6);
        EnemyAI& g = room.guard();
        auto& over = room.get<GameOverController>("Player");
        EXPECT_EQ(over.playerDead, !hidden);
        EXPECT_EQ(g.isPlayerDead, !hidden);
        if (hidden) {
            EXPECT_NE(g.Speed, EnemyAI::kRun);
        }
    }
}

// A link the level left out: one clear line in the log, however often the element is
// used, and the rest of the element's work still done.
TEST(PowerBadLinks, SayOnceWhatIsMissingAndGoOn) {
    struct Case {
        const char* tpl;
        const char* missing;
        const char* key;
    } cases[] = {
        {"templates/DoorSwitch.tpl", "no door to open", "task5"},
        {"templates/LaserSwitch.tpl", "no laser to cut", "task2"},
        {"templates/ElectricSwitch.tpl", "no electric field to cut", "task3"},
        {"templates/BombSwitch.tpl", "no bomb to set off", "task4"},
        {"templates/AlarmSwitch.tpl", "no alarm to ring", "task7"},
        {"templates/WaterTube.tpl", "no dive-out marker", "task6"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tpl);
        Yard yard;
        GameObject& sw = yard.place(c.tpl, {0, 0, 0});
        yard.run.frames(2);
        for (int i = 0; i < 2; ++i) {
            step_on(yard, sw);
            yard.run.seconds(1);
            step_off(yard);
            if (yard.run.click("DiveOut")) yard.run.frames(2);
        }
        EXPECT_EQ(errors_with(yard, c.missing), 1);
        EXPECT_EQ(yard.run.setting(c.key), 1) << "the first use is still recorded";
    }

    // A bomb switch aimed at something that is no bomb.
    Yard yard;
    GameObject& sw = yard.place("templates/BombSwitch.tpl", {0, 0, 0});
    GameObject& crate = yard.run.world().create_object("Crate");
    power_of(sw).CommonGameObject = &crate;
    yard.run.frames(2);
    step_on(yard, sw);
    yard.run.seconds(1);
    EXPECT_EQ(errors_with(yard, "'Crate' has no BombController"), 1);
    EXPECT_EQ(yard.run.setting("task4"), 1);
}

}  // namespace
}  // namespace qs::game
