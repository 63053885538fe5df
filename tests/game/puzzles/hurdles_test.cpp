/*
 * Puts hazard machines and a player in a HazardYard and judges the outcome by the player's tag,
 * the number of times a sound was played and the size of the machine's box. Two tests let time run
 * so that the machine reaches the player by itself; the other two keep the player away at (10, 0,
 * 10) and call the controller's collision handlers by hand. A strike changes the tag from Player
 * to PlayerUntagged, so a test that wants a further touch to count has to set the tag back first.
 */
#include "engine/physics/physics_components.h"
#include "game/level/GameOverController.h"
#include "game/puzzles/HurdlesController.h"
#include "tests/game/hazard_bench.h"

namespace qs::game {
namespace {

using testing::HazardYard;

struct KindCase {
    const char* tpl;
    Vec3 player;        // where the player stands, in the machine's sweep
    const char* sound;  // the death's impact sound
};

TEST(Hurdles, EachMachineStrikesAPlayerInItsWayWithItsOwnSound) {
    const KindCase cases[] = {
        {"templates/CubeHurdle.tpl", {0, 0, 0}, "CubeHurdleSound"},
        {"templates/FanHurdle.tpl", {0.9f, 0, 0.9f}, "FanHurdleSound"},
        {"templates/BadawaHurdle.tpl", {0, 0, 0}, "BadawaHurdleSound"},
        {"templates/PunchHurdle.tpl", {0, 0, 1.8f}, "PunchHurdleSound"},
        {"templates/HammerHurdle.tpl", {0, 0, 0.9f}, "HammerHurdleSound"},
        {"templates/GearHurdle.tpl", {1.6f, 0, 0}, "GrariHurdleSound"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tpl);
        HazardYard yard;
        yard.put_player(c.player);
        yard.run.frames(2);
        // Read before the machine is placed, so a tag changed by anything else cannot pass for a
        // strike.
        EXPECT_EQ(yard.player().tag(), "Player") << "the machine starts clear of the player";
        yard.place(c.tpl, {0, 0, 0});
        yard.run.seconds(3);
        EXPECT_EQ(yard.player().tag(), "PlayerUntagged");
        // Exactly one play after three seconds also means that later contacts with the moving
        // machine add no second sound.
        EXPECT_EQ(yard.plays(c.sound), 1);
        EXPECT_EQ(yard.plays("PlayerDeathSound"), 1);
    }
}

TEST(Hurdles, AMachineNamedAfterNoKindNeverKillsAndSaysSoOnce) {
    HazardYard yard;
    yard.put_player({0.9f, 0, 0.9f});
    LogCapture log;
    GameObject& fan = yard.place("templates/FanHurdle.tpl", {0, 0, 0});
    // The player stands where the fan strikes in the test above, so the changed name alone makes
    // the difference.
    fan.find("FanHurdle")->set_name("FanHurdle2");
    yard.run.seconds(3);
    EXPECT_EQ(yard.player().tag(), "Player");
    EXPECT_EQ(yard.plays("FanHurdleSound"), 0);
    int lines = 0;
    for (const auto& l : log.lines())
        if (l.text.find("named after no hurdle kind") != std::string::npos) ++lines;
    EXPECT_EQ(lines, 1);
}

// Touches made by hand, with the controller's own guard cleared between them, so only
// the hurdle's once-flag decides.
TEST(Hurdles, CubeAndFanStrikeOnceHammerAndTheOthersEveryTouch) {
    struct Case {
        const char* tpl;
        const char* part;
        const char* sound;
        int plays;
    } cases[] = {
        {"templates/CubeHurdle.tpl", "CubeHurdle", "CubeHurdleSound", 1},
        {"templates/FanHurdle.tpl", "FanHurdle", "FanHurdleSound", 1},
        {"templates/HammerHurdle.tpl", "Axle/HammerHurdle", "HammerHurdleSound", 2},
        {"templates/PunchHurdle.tpl", "PunchHurdle", "PunchHurdleSound", 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tpl);
        HazardYard yard;
        yard.put_player({10, 0, 10});
        GameObject& machine = yard.place(c.tpl, {0, 0, 0});
        auto* hurdle = machine.find(c.part)->get_component<HurdlesController>();
        ASSERT_NE(hurdle, nullptr);
        auto* over = yard.player().get_component<GameOverController>();
        Collider& body = *yard.player().get_component<BoxCollider>();
        for (int touch = 0; touch < 2; ++touch) {
            // Each strike leaves the player tagged PlayerUntagged, so without this the second
            // touch would not be a player's. The cube then plays on the first touch only (1), the
            // hammer on both (2).
            yard.player().set_tag("Player");
            over->cubehurdle = over->fanhurdle = false;
            hurdle->on_collision_enter(body);
            yard.run.frames(30);
        }
        EXPECT_EQ(yard.plays(c.sound), c.plays);
        EXPECT_EQ(hurdle->GameOverControllerScript.get(), over);
    }
}

TEST(Hurdles, LeavingAHurdleShrinksItsVolumeOnlyForThePlayer) {
    HazardYard yard;
    yard.put_player({10, 0, 10});
    GameObject& machine = yard.place("templates/GearHurdle.tpl", {0, 0, 0});
    auto* hurdle = machine.find("GearHurdle")->get_component<HurdlesController>();
    auto* box = machine.find("GearHurdle")->get_component<BoxCollider>();
    Collider& body = *yard.player().get_component<BoxCollider>();
    yard.player().set_tag("PlayerUntagged");
    hurdle->on_collision_exit(body);
    // Leaving with the wrong tag keeps the template's size, which also gives the baseline for the
    // shrink below.
    EXPECT_EQ(box->size, (Vec3{2.2f, 0.8f, 2.2f}));
    yard.player().set_tag("Player");
    hurdle->on_collision_exit(body);
    EXPECT_EQ(box->size, (Vec3{0.007f, 0.005f, 0.002f}));
    // The shrink lasts: nothing restores the box in the frames that follow.
    yard.run.frames(60);
    EXPECT_EQ(box->size, (Vec3{0.007f, 0.005f, 0.002f}));
}

}  // namespace
}  // namespace qs::game
