// The player's options: toggled from the menu's panel, kept under their own keys, and
// read by the level as it opens.

#include "engine/input/ortho_camera.h"
#include "game/flow/PlayerOptions.h"
#include "tests/game/game_fixture.h"

namespace qs::game {
namespace {

using testing::GameRun;

// Runs in the main menu and checks each click twice over: in the stored setting, and in what the
// running menu shows for it, the label's words or the text scale.
TEST(PlayerOptions, ThePanelTogglesEachOptionAndKeepsIt) {
    GameRun run("MainMenu");
    ASSERT_TRUE(run.ok());
    run.frames(2);
    // The button may be absent, so neither finding it nor its click is asserted.
    if (Button* close = find_button(run.world(), "CloseRewards")) close->click();
    ASSERT_TRUE(run.click("Options"));
    run.frames(1);
    // Held by reference, so the check after the click reads the words as rewritten in this same
    // Text.
    const Text& label = *run.find("Menu/OptionsPanel/LeftHanded/Label")->get_component<Text>();
    EXPECT_EQ(label.text, "LEFT-HANDED: OFF");
    ASSERT_TRUE(run.click("LeftHanded"));
    EXPECT_EQ(run.setting("LeftHanded"), 1);
    EXPECT_EQ(label.text, "LEFT-HANDED: ON");
    ASSERT_TRUE(run.click("LargeText"));
    EXPECT_EQ(run.setting("LargeText"), 1);
    EXPECT_FLOAT_EQ(run.world().service<UiTextScale>()->factor, options::kLargeTextScale);
    // The second click must undo the first: the setting returns to 0 and the factor to 1.
    ASSERT_TRUE(run.click("LargeText"));
    EXPECT_EQ(run.setting("LargeText"), 0);
    EXPECT_FLOAT_EQ(run.world().service<UiTextScale>()->factor, 1);
    ASSERT_TRUE(run.click("CloseOptions"));
    EXPECT_FALSE(run.active("Menu/OptionsPanel"));
}

// The path must name an object with a RectTransform, as neither lookup is checked for null.
float centre_x(GameRun& run, const char* path) { return run.find(path)->get_component<RectTransform>()->rect().centre().x; }

TEST(PlayerOptions, LeftHandedPutsTheBombButtonsOnTheLeftAndTheRestOnTheRight) {
    for (bool left : {false, true}) {
        SCOPED_TRACE(left);
        GameRun run("GamePlay", 0);
        ASSERT_TRUE(run.ok());
        // The constructor has already opened the level, so the scene is loaded again below for the
        // option to be read.
        run.settings().set_int("LeftHanded", left ? 1 : 0);
        run.world().load_scene("GamePlay");
        run.frames(3);
        const float mid = 640;
        // Comparing with left covers both cases: when it is false, a bomb button centred below mid
        // fails.
        for (const char* b : {"Hud/SimpleBomb", "Hud/C4Bomb"}) EXPECT_EQ(centre_x(run, b) < mid, left) << b;
        for (const char* v : {"Hud/BombsByVideo", "Hud/CoinsByVideo", "Hud/SkinChooser/Skins"})
            EXPECT_EQ(centre_x(run, v) > mid, left) << v;
    }
}

TEST(PlayerOptions, ReducedMotionKeepsTheCameraStillAsThePaceChanges) {
    for (bool reduced : {false, true}) {
        SCOPED_TRACE(reduced);
        GameRun run("GamePlay", 0);
        ASSERT_TRUE(run.ok());
        run.settings().set_int("ReducedMotion", reduced ? 1 : 0);
        run.world().load_scene("GamePlay");
        run.frames(3);
        // Looked up after the reload, so it is the new scene's camera.
        auto& cam = *run.world().find_component<OrthoCamera>();
        const float size = cam.orthographic_size;
        run.world().find_component<Joystick>()->set_script_value(0, 1);
        run.seconds(1.5);
        // Exact equality is meant: with reduced motion 90 frames of full stick must not alter the
        // size at all, and without it they must.
        EXPECT_EQ(cam.orthographic_size == size, reduced) << size << " to " << cam.orthographic_size;
    }
}

}  // namespace
}  // namespace qs::game
