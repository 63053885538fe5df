// How progress, pausing, scene changes and keys hold up when the player does what
// players do: picks an old stage, leaves during the celebration, loses the window
// while a scene loads.

#include <cstring>

#include "engine/core/world.h"
#include "engine/ui/ui_painter.h"
#include "game/core/AudioManager.h"
#include "game/level/GameComplete.h"
#include "game/level/GameManager.h"
#include "game/level/GameOverController.h"
#include "tests/game/game_fixture.h"

namespace qs::game {
namespace {

using testing::GameRun;

// Runs until a gameplay manager other than `before` has started; false if none does.
bool until_new_manager(GameRun& run, Ref<GameManager> before, double max_seconds = 10) {
    for (int i = 0; i < static_cast<int>(max_seconds * 60); ++i) {
        if (GameManager::Instance && GameManager::Instance != before && run.world().active_scene().name() == "GamePlay")
            return true;
        run.frames(1);
    }
    return false;
}

// From a level in play, through the pause panel, back to an open menu.
bool go_home(GameRun& run) {
    if (!run.click("Pause") || !run.click("Home") || !run.until_scene("MainMenu")) return false;
    run.frames(2);
    return true;
}

// From the menu, the grid's button of that name, into its level.
bool choose_in_grid(GameRun& run, const std::string& button) {
    if (!run.click("Levels")) return false;
    run.frames(1);  // the new buttons find the loader before their first frame
    return run.click(button) && until_new_manager(run, nullptr);
}

// Puts the player on the exit of the level in play.
void walk_onto_exit(GameRun& run) {
    auto* exit = run.world().find_component<GameComplete>();
    ASSERT_NE(exit, nullptr);
    run.find("Player")->set_position(exit->object().position());
    run.frames(3);
    ASSERT_TRUE(exit->LevCrossCheck) << "the exit took the player";
}

TEST(ProgressFlow, PlayAfterAnEarlierGridStageWinsOnToTheNextStage) {
    GameRun run("MainMenu");
    run.settings().set_int("Level", 7);
    run.frames(2);
    // An earlier stage from the grid, then home again.
    ASSERT_TRUE(choose_in_grid(run, "Level 3"));
    EXPECT_EQ(GameManager::Instance.get()->CurrentStage, 2);
    run.frames(2);
    ASSERT_TRUE(go_home(run));

    ASSERT_TRUE(run.click("Play"));
    EXPECT_EQ(run.setting("CurrentSelectedLevel"), 7) << "play chooses the stage it plays";
    ASSERT_TRUE(until_new_manager(run, nullptr));
    EXPECT_EQ(GameManager::Instance.get()->CurrentStage, 7);
    run.seconds(1.5);
    walk_onto_exit(run);
    EXPECT_EQ(run.setting("Level"), 8);
    EXPECT_EQ(run.setting("CurrentSelectedLevel"), 8);
    run.seconds(6);
    Ref<GameManager> won = GameManager::Instance;
    run.turn_cards();
    ASSERT_TRUE(run.click("Next"));
    ASSERT_TRUE(until_new_manager(run, won));
    EXPECT_EQ(GameManager::Instance.get()->CurrentStage, 8) << "next plays the stage after the one won";
}

TEST(ProgressFlow, AWinIsKeptWhenThePlayerGoesHomeDuringTheCelebration) {
    GameRun run("GamePlay", 0);
    run.frames(80);
    walk_onto_exit(run);
    run.seconds(1.5);  // well before the panel opens
    ASSERT_TRUE(go_home(run));
    EXPECT_EQ(run.setting("Level"), 1);
    EXPECT_EQ(run.setting("CurrentSelectedLevel"), 1);
    EXPECT_EQ(run.setting("RetryLevelCheck"), 0);
    EXPECT_TRUE(run.traced(R"("key":"Level","value":1)"));
}

TEST(ProgressFlow, ARetryMarkFromAnEarlyStageDrawsALaterStagesLevel) {
    // The whole story: retry stage 6, go home, choose stage 61 from the grid.
    {
        GameRun run("GamePlay", 5);
        run.settings().set_int("Level", 61);
        run.frames(2);
        Ref<GameManager> first = GameManager::Instance;
        ASSERT_TRUE(run.click("Pause"));
        ASSERT_TRUE(run.click("Retry"));
        ASSERT_TRUE(until_new_manager(run, first));
        EXPECT_EQ(run.setting("RetryLevelCheck"), 1);
        run.frames(2);
        ASSERT_TRUE(go_home(run));
        ASSERT_TRUE(choose_in_grid(run, "Level 61"));
        int lev = GameManager::Instance.get()->CurrentLev;
        EXPECT_GE(lev, 10);
        EXPECT_LE(lev, 49);
        EXPECT_EQ(run.setting("RetryLevel"), lev);
    }
    // Which stored marks are kept: only levels a later stage can have drawn.
    struct Case {
        int stored;
        bool kept;
    } cases[] = {{0, false}, {9, false}, {10, true}, {33, true}, {49, true}, {50, false}, {-3, false}};
    for (const auto& c : cases) {
        GameRun run("GamePlay", 60, 3);
        run.settings().set_int("RetryLevelCheck", 1);
        run.settings().set_int("RetryLevel", c.stored);
        run.frames(2);
        int lev = GameManager::Instance.get()->CurrentLev;
        if (c.kept) {
            EXPECT_EQ(lev, c.stored);
        }
        EXPECT_GE(lev, 10) << c.stored;
        EXPECT_LE(lev, 49) << c.stored;
    }
}

TEST(SceneLoops, NoLoopingSoundOutlivesTheSceneThatStartedIt) {
    GameRun run("GamePlay", 0);
    run.frames(80);
    auto* audio = AudioManager::instance.get();
    // A death, an alarm and a tornado start the game's looping sounds.
    run.world().find_component<GameOverController>()->start_routine("GameOverFunctionForElectricCircuit");
    audio->PlaySound("RingAlramSound");
    audio->PlaySound("TornadoSound");
    std::vector<std::string> loops;
    for (Sound& s : audio->sounds)
        if (s.loop) loops.push_back(s.name);
    ASSERT_FALSE(loops.empty());
    for (const auto& name : loops) {
        audio->PlaySound(name);
        EXPECT_TRUE(audio->find_sound(name)->source->isPlaying()) << name;
    }
    // One sound meant to carry on into the next scene.
    audio->find_sound("TornadoSound")->outlivesScene = true;

    ASSERT_TRUE(go_home(run));
    for (const auto& name : loops)
        EXPECT_EQ(audio->find_sound(name)->source->isPlaying(), name == "TornadoSound") << name;
    EXPECT_TRUE(run.traced(R"("op":"stop","what":"sound","name":"ElectricFieldSound")"));
    EXPECT_TRUE(audio->find_music("MainMenuMusic")->source->isPlaying()) << "music is the scenes' own business";
}

TEST(PauseDuringLoad, NothingPausesWhileASceneLoadsAndTheLoadFinishes) {
    // Scripted: Home from the won level, then the focus goes and Pause is pressed
    // while the menu loads.
    GameRun run("GamePlay", 0, 1, "tests/game/fixtures/focus-during-load.script");
    ASSERT_TRUE(run.ok());
    run.seconds(2);
    run.find("Hud/LevelCompletePanel")->set_active(true);
    run.seconds(0.7);
    EXPECT_TRUE(run.active("Hud/LoadingPanel"));
    EXPECT_EQ(run.world().time_scale(), 1) << "losing the focus during a load does not pause";
    EXPECT_FALSE(run.active("Hud/PausePanel"));
    run.seconds(0.5);
    EXPECT_EQ(run.world().time_scale(), 1) << "nor does the pause button";
    EXPECT_EQ(run.ads().interstitials_shown(), 1) << "the home button's ad only";
    EXPECT_TRUE(run.until_scene("MainMenu", 4));
    run.frames(2);
    EXPECT_TRUE(run.active("Menu/Play"));
    EXPECT_FALSE(run.active("Menu/LoadingPanel"));

    // Even a time scale of 0 from elsewhere cannot hold the loader.
    GameRun held("GamePlay", 0);
    held.frames(2);
    held.click("Pause");
    held.click("Home");
    held.world().set_time_scale(0);
    EXPECT_TRUE(held.until_scene("MainMenu", 4));
}

TEST(PauseByFocus, LosingTheWindowPausesWithoutAnAdAndPauseCannotBePressedTwice) {
    GameRun run("GamePlay", 0);
    run.frames(80);
    run.runner().set_focus(false);
    EXPECT_EQ(run.world().time_scale(), 0);
    EXPECT_EQ(run.world().volume(), 0);
    EXPECT_TRUE(run.active("Hud/PausePanel"));
    EXPECT_EQ(run.ads().interstitials_shown(), 0);
    EXPECT_FALSE(run.click("Pause")) << "already paused";
    run.runner().set_focus(true);
    EXPECT_EQ(run.world().time_scale(), 0) << "the player resumes, not the window";
    ASSERT_TRUE(run.click("Resume"));
    EXPECT_FALSE(run.active("Hud/PausePanel"));
    EXPECT_EQ(run.world().time_scale(), 1);

    ASSERT_TRUE(run.click("Pause"));
    EXPECT_EQ(run.ads().interstitials_shown(), 1);
    EXPECT_FALSE(run.click("Pause"));
    GameManager::Instance.get()->ClickEvents(0);  // whoever asks again
    run.runner().set_focus(false);
    EXPECT_EQ(run.ads().interstitials_shown(), 1) << "one pause, one ad";
}

// The end panels stand over the pause panel: a pause opened under one would be hidden
// yet take Enter, and Escape would show an ad for it.
TEST(PauseByFocus, NothingPausesUnderTheLevelCompleteOrGameOverPanel) {
    struct Case {
        const char* panel;
        const char* pressed;  // what Enter presses afterwards
    } cases[] = {{"Hud/LevelCompletePanel", "Card"}, {"Hud/GameOverPanel", "Retry"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.panel);
        GameRun run("GamePlay", 0);
        run.frames(80);
        run.find(c.panel)->set_active(true);
        run.frames(1);
        run.runner().set_focus(false);
        run.runner().press_key("Escape");
        EXPECT_FALSE(run.active("Hud/PausePanel"));
        EXPECT_EQ(run.world().time_scale(), 1);
        EXPECT_EQ(run.ads().interstitials_shown(), 0);
        long before = static_cast<long>(run.trace.size());
        run.runner().press_key("Enter");
        run.frames(1);
        long click = run.trace_index(R"("kind":"click")", before);
        ASSERT_GE(click, 0);
        EXPECT_NE(run.trace[static_cast<std::size_t>(click)].find(std::string(R"("name":")") + c.pressed + "\""),
                  std::string::npos)
            << run.trace[static_cast<std::size_t>(click)];
    }
}

// The pause panel's backdrop lies over the dimmed HUD: a tap on a video offer or the
// skins button there is the panel's, and starts no video.
TEST(PauseByFocus, TheHudUnderThePausePanelTakesNoTaps) {
    GameRun run("GamePlay", 0);
    run.frames(80);
    ASSERT_TRUE(run.click("Pause"));
    UiPainter ui;
    UiViewport view = UiViewport::fit(1280, 720);
    for (const char* path : {"Hud/CoinsByVideo", "Hud/BombsByVideo", "Hud/SimpleBomb"}) {
        Vec2 at = view.to_screen(run.find(path)->get_component<RectTransform>()->rect().centre());
        ui.pointer_down(run.world(), view, at);
        ui.pointer_up(run.world(), view, at);
        EXPECT_FALSE(run.traced(std::string(R"("kind":"click","name":")") + (std::strrchr(path, '/') + 1))) << path;
    }
    EXPECT_EQ(run.ads().pending_rewarded(), 0u);
    // The panel's own buttons still take theirs.
    Vec2 resume = view.to_screen(run.find("Hud/PausePanel/Box/Resume")->get_component<RectTransform>()->rect().centre());
    ui.pointer_down(run.world(), view, resume);
    ui.pointer_up(run.world(), view, resume);
    EXPECT_EQ(run.world().time_scale(), 1);
}

// On the menu Enter plays, but not through a panel that covers the Play button.
TEST(Keys, EnterPressesNoButtonAPanelCovers) {
    struct Case {
        const char* what;
        const char* open;  // clicked before Enter, or null
        bool plays;
    } cases[] = {
        {"calendar open by itself", nullptr, false},
        {"menu clear", "CloseRewards", true},
        {"store open", "Store", false},
        {"grid open", "Levels", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        GameRun run("MainMenu");
        run.frames(2);
        ASSERT_TRUE(run.active("Menu/RewardCalendar/CalendarPanel"));
        if (c.open) {
            if (std::string(c.open) != "CloseRewards") {
                ASSERT_TRUE(run.click("CloseRewards"));
            }
            ASSERT_TRUE(run.click(c.open));
        }
        run.frames(1);
        run.runner().press_key("Enter");
        EXPECT_EQ(run.traced(R"("kind":"click","name":"Play")"), c.plays);
    }
}

TEST(Keys, EnterAndSpacePressTheOpenPanelsMainButton) {
    struct Case {
        const char* what;
        const char* scene;
        const char* panel;     // opened at 2.5 s, before the Space at 3.0 s
        const char* pressed;   // what Space pressed, or null
    } cases[] = {
        {"level complete", "GamePlay", "Hud/LevelCompletePanel", "Next"},
        {"game over", "GamePlay", "Hud/GameOverPanel", "Retry"},
        {"nothing open", "GamePlay", nullptr, nullptr},
        {"consent", "", nullptr, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        GameRun run(c.scene, std::string(c.scene) == "GamePlay" ? std::optional<int>(0) : std::nullopt, 1,
                    "tests/game/fixtures/keys.script");
        ASSERT_TRUE(run.ok());
        run.seconds(1.6);
        bool in_level = GameManager::Instance && run.world().active_scene().name() == "GamePlay";
        if (in_level) {
            EXPECT_TRUE(run.active("Hud/PausePanel")) << "Escape pauses";
            run.seconds(0.5);
            // Enter on the pause panel resumes; it does not retry.
            EXPECT_TRUE(run.traced(R"("kind":"click","name":"Resume")"));
            EXPECT_FALSE(run.traced(R"("kind":"click","name":"Retry")"));
            EXPECT_EQ(run.world().time_scale(), 1);
        } else {
            run.seconds(0.5);
        }
        run.seconds(0.5);
        if (c.panel) run.find(c.panel)->set_active(true);
        if (c.panel && std::string(c.panel) == "Hud/LevelCompletePanel") {
            run.frames(1);  // the magic cards are dealt; Next waits for them
            run.turn_cards();
        }
        long before = static_cast<long>(run.trace.size());
        run.seconds(0.6);
        long click = run.trace_index(R"("kind":"click")", before);
        if (c.pressed) {
            ASSERT_GE(click, 0);
            EXPECT_NE(run.trace[static_cast<std::size_t>(click)].find(std::string(R"("name":")") + c.pressed + "\""),
                      std::string::npos)
                << run.trace[static_cast<std::size_t>(click)];
        } else {
            EXPECT_EQ(click, -1);
        }
        if (!in_level) {
            // The consent dialog waits for the player's own answer.
            EXPECT_FALSE(run.traced(R"("op":"consent")"));
            EXPECT_TRUE(run.active("Canvas/Consent/Dialog"));
        }
    }
}

}  // namespace
}  // namespace qs::game
