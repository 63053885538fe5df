/*
 * Places the laser template in a HazardYard and checks where its beam ends, whom it kills, and
 * what it does when switched off or left without its line. The beam's end is read from the second
 * point of the LineRenderer, a kill from the laser's IsGameOver. Frames have to run after the
 * setup before either is read.
 */
#include "engine/gfx/gfx.h"
#include "game/level/GameOverController.h"
#include "game/puzzles/Laser.h"
#include "tests/game/hazard_bench.h"

namespace qs::game {
namespace {

using testing::HazardYard;

// Both helpers dereference the lookup unchecked, so the component must exist: once the last test
// has destroyed the LineRenderer, it may call only this one.
Laser& laser_of(GameObject& o) { return *o.get_component_in_children<Laser>(); }
LineRenderer& beam_of(GameObject& o) { return *o.get_component_in_children<LineRenderer>(); }

TEST(Laser, DrawsToAWallAndKillsAPlayerWhoStepsInOnce) {
    HazardYard yard;
    yard.put_player({-6, 0, 0});
    GameObject& wall = yard.run.world().create_object("Wall");
    wall.set_position(HazardYard::kOrigin + Vec3{0, 1, 6});
    // The box is 0.4 deep around z = 6, so its near face is at 6 - 0.2 = 5.8, where the beam
    // should end.
    wall.add_component<BoxCollider>().set_size({4, 2, 0.4f});
    GameObject& l = yard.place("templates/Laser.tpl", {0, 0, 0});
    yard.run.frames(2);
    LineRenderer& beam = beam_of(l);
    ASSERT_EQ(beam.positions.size(), 2u);
    EXPECT_NEAR(beam.positions[1].z, HazardYard::kOrigin.z + 5.8f, 0.01f) << "the beam ends on the wall's face";
    EXPECT_FALSE(laser_of(l).IsGameOver);

    // Standing in the beam for two seconds starts the laser's death once.
    yard.put_player({0, 0, 3});
    yard.run.seconds(2);
    EXPECT_TRUE(laser_of(l).IsGameOver);
    EXPECT_EQ(yard.plays("ElectricFieldSound"), 1);
    EXPECT_EQ(yard.player().tag(), "PlayerUntagged");
    EXPECT_LT(beam.positions[1].z, HazardYard::kOrigin.z + 5.8f) << "the beam stops at the player";
}

TEST(Laser, ThePlayersRunAndCrouchVolumesCountAsThePlayer) {
    for (const char* part : {"PlayerRunTrigger", "PlayerCrouchTrigger"}) {
        SCOPED_TRACE(part);
        HazardYard yard;
        // Only the one volume stands in the beam: the player's body is switched off.
        yard.player().get_component<BoxCollider>()->set_enabled(false);
        // C4Trigger never equals part, so it is off in both passes, and the other pace volume with
        // it.
        for (const char* other : {"PlayerRunTrigger", "PlayerCrouchTrigger", "C4Trigger"})
            if (std::string(other) != part) yard.player().find(other)->set_active(false);
        yard.put_player({0, 0, 3});
        GameObject& l = yard.place("templates/Laser.tpl", {0, 0, 0});
        yard.run.frames(3);
        EXPECT_TRUE(laser_of(l).IsGameOver);
    }
}

TEST(Laser, FacingOpenSpaceTheBeamEndsAtForwardTimesLength) {
    HazardYard yard;
    GameObject& l = yard.place("templates/Laser.tpl", {0, 0, 0}, 90);
    yard.run.frames(2);
    Vec3 end = beam_of(l).positions[1];
    // A turn of 90 points forward along +x, so forward times 5000 is (5000, 0, 0). No kOrigin is
    // added here, unlike in the wall test.
    EXPECT_NEAR(end.x, 5000, 0.5f);
    EXPECT_NEAR(end.y, 0, 0.01f);
    EXPECT_NEAR(end.z, 0, 0.5f);
    EXPECT_FALSE(laser_of(l).IsGameOver);
}

TEST(Laser, SwitchedOffItStopsAndLooksTheControllerUpAgainWhenBack) {
    HazardYard yard;
    GameObject& l = yard.place("templates/Laser.tpl", {0, 0, 0});
    yard.run.frames(2);
    Laser& laser = laser_of(l);
    EXPECT_TRUE(laser.GameOverFunctionScript);
    l.set_active(false);
    // Cleared by hand so that a pointer found after switching on must come from a new lookup. It
    // is checked before any frame runs, so set_active itself has to trigger that lookup.
    laser.GameOverFunctionScript = nullptr;
    yard.put_player({0, 0, 3});
    yard.run.frames(10);
    EXPECT_FALSE(laser.IsGameOver) << "a cut laser kills no one";
    l.set_active(true);
    EXPECT_TRUE(laser.GameOverFunctionScript);
    yard.run.frames(2);
    EXPECT_TRUE(laser.IsGameOver);
}

TEST(Laser, WithoutABeamLineItLogsOnceAndStillGuards) {
    HazardYard yard;
    LogCapture log;
    GameObject& l = yard.place("templates/Laser.tpl", {0, 0, 0});
    yard.run.world().destroy(*l.get_component_in_children<LineRenderer>());
    yard.run.frames(30);
    int lines = 0;
    for (const auto& line : log.lines())
        if (line.text.find("has no beam line") != std::string::npos) ++lines;
    EXPECT_EQ(lines, 1);
    yard.put_player({0, 0, 3});
    // The kill must not depend on the line that was destroyed.
    yard.run.frames(2);
    EXPECT_TRUE(laser_of(l).IsGameOver);
}

}  // namespace
}  // namespace qs::game
