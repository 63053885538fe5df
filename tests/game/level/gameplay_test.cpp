/*
 * Runs the gameplay scene frame by frame and checks the level a stage loads, what its buttons and
 * videos change, how long each death or win takes to open its panel, and how the keys work. A run
 * is built from a scene, a stage and sometimes a seed; results are then read from the saved
 * settings, the live objects and the trace of operations. Frames must pass before the game
 * manager's instance is read, and the death and exit tests wait 80 frames so that the player can
 * already move. Settings that steer the choice of level have to be written before the first frame.
 */
#include <set>

#include "engine/core/world.h"
#include "engine/input/character_motor.h"
#include "engine/physics/physics_components.h"
#include "game/core/playerPreferenceManagerScript.h"
#include "game/level/GameComplete.h"
#include "game/level/GameManager.h"
#include "game/level/GameOverController.h"
#include "game/level/progress.h"
#include "game/core/AudioManager.h"
#include "tests/game/game_fixture.h"

namespace qs::game {
namespace {

using testing::GameRun;

// The level children still standing under the level parent.
std::vector<std::string> live_levels(World& w) {
    std::vector<std::string> out;
    // A child marked for destruction can still be in the list, so it is filtered out; what remains
    // is what the stage kept.
    for (const auto& c : w.find("Levels")->children())
        if (!c->destroying()) out.push_back(c->name());
    return out;
}

// Stages count from zero. The cases take both ends of the range that maps straight to a level, 0
// and 48, and one stage between them.
TEST(GameplayStage, StagesUpTo48PlayTheirOwnLevel) {
    for (int stage : {0, 5, 48}) {
        GameRun run("GamePlay", stage);
        ASSERT_TRUE(run.ok());
        run.frames(2);
        auto* gm = GameManager::Instance.get();
        ASSERT_TRUE(gm);
        EXPECT_EQ(gm->CurrentStage, stage);
        EXPECT_EQ(gm->CurrentLev, stage);
        char name[16];
        // The number is padded to two digits, so stage 5 looks for "Level 05".
        std::snprintf(name, sizeof name, "Level %02d", stage);
        EXPECT_EQ(live_levels(run.world()), std::vector<std::string>{name});
        EXPECT_TRUE(run.active(std::string("Levels/") + name));
        // The label counts from one: stage 48 reads "Stage # 49".
        EXPECT_EQ(gm->LevText->text, "Stage # " + std::to_string(stage + 1));
        // The player stands on the level's start marker.
        Vec3 start = run.find(std::string("Levels/") + name + "/Start")->position();
        Vec3 p = run.find("Player")->position();
        EXPECT_NEAR(p.x, start.x, 0.05);
        EXPECT_NEAR(p.z, start.z, 0.05);
    }
}

// The first block draws a level and retries it inside one run. The loop then compares runs that
// carry the retry mark with runs that do not, over the same six seeds.
TEST(GameplayStage, PastThe48thARandomLevelIsDrawnAndKeptForRetries) {
    int drawn = -1;
    {
        GameRun run("GamePlay", 49, 7);
        run.frames(2);
        auto* gm = GameManager::Instance.get();
        EXPECT_EQ(gm->LevText->text, "Stage # 50");
        drawn = gm->CurrentLev;
        // The draw covers 10 to 49 with both ends included, so the first ten levels are left out
        // of it.
        EXPECT_GE(drawn, 10);
        EXPECT_LE(drawn, 49);
        EXPECT_EQ(run.setting("RetryLevel"), drawn);
        // Retry replays the same drawn level.
        ASSERT_TRUE(run.click("Pause"));
        ASSERT_TRUE(run.click("Retry"));
        EXPECT_EQ(run.setting("RetryLevelCheck"), 1);
        // This reference turns false when the old manager is destroyed. The loop ends once that
        // has happened and a new instance is set, or gives up after 600 frames; waiting on the
        // instance alone could pass with the old manager still there.
        Ref<GameManager> before = gm;
        for (int i = 0; i < 600 && (before || !GameManager::Instance); ++i) run.frames(1);
        ASSERT_TRUE(GameManager::Instance);
        run.frames(2);
        EXPECT_EQ(GameManager::Instance.get()->CurrentLev, drawn);
    }
    // Seeds differ between runs, so only the retry mark keeps the level the same.
    std::set<int> seen;
    for (std::uint64_t seed : {1, 2, 3, 4, 5, 6}) {
        {
            GameRun run("GamePlay", 49, seed);
            // Mark and level are written before the first frame, because the level is chosen as
            // the scene starts. With both set, every seed must give the same level.
            run.settings().set_int("RetryLevelCheck", 1);
            run.settings().set_int("RetryLevel", drawn);
            run.frames(2);
            EXPECT_EQ(GameManager::Instance.get()->CurrentLev, drawn);
        }
        // No mark is set in this run, so the seed decides the level.
        GameRun fresh("GamePlay", 49, seed);
        fresh.frames(2);
        seen.insert(GameManager::Instance.get()->CurrentLev);
    }
    // Two seeds may draw the same level, so the check asks for more than one distinct value and
    // not for six.
    EXPECT_GT(seen.size(), 1u) << "without the retry mark a new level is drawn";
}

// Stage 200 has no level to play: the banner stays hidden and the scene changes to the menu
// without any click.
TEST(GameplayStage, AStageBeyondTheCountGoesBackToTheMenu) {
    GameRun run("GamePlay", 200);
    run.frames(2);
    EXPECT_FALSE(run.ads().banner_visible());
    EXPECT_TRUE(run.until_scene("MainMenu"));
}

TEST(GameplayButtons, PauseResumeAndTheCounters) {
    GameRun run("GamePlay", 0);
    run.frames(2);
    auto* gm = GameManager::Instance.get();
    EXPECT_EQ(gm->GoldInHandText->text, "Coins =  0");
    EXPECT_EQ(gm->bomb1InHandText->text, "C1_Bomb =  10");
    EXPECT_EQ(gm->c4BombInHandText->text, "C4_Bomb =  5");
    EXPECT_TRUE(run.ads().banner_visible());
    EXPECT_EQ(run.ads().banner_position(), platform::BannerPosition::bottom);
    // Pausing sets both time scale and volume to 0 and shows one interstitial; resuming has to
    // bring both back to 1.
    run.click("Pause");
    EXPECT_EQ(run.world().time_scale(), 0);
    EXPECT_EQ(run.world().volume(), 0);
    EXPECT_EQ(run.ads().interstitials_shown(), 1);
    run.click("Resume");
    EXPECT_EQ(run.world().time_scale(), 1);
    EXPECT_EQ(run.world().volume(), 1);
    gm->ClickEvents(42);  // unknown codes do nothing
    EXPECT_EQ(run.world().time_scale(), 1);
}

TEST(GameplayButtons, RewardedVideosGrantOnlyWhenWatchedToTheEnd) {
    GameRun run("GamePlay", 0);
    // These values go in before the first frame. A run left alone starts with 10 and 5 bombs, as
    // the counters test shows, and then the two buttons would not start switched off.
    run.settings().set_int("totalbomb1_inhand", 0);
    run.settings().set_int("c4bombinhand", 0);
    run.settings().set_int("FirstTime", 1);
    run.frames(2);
    auto* gm = GameManager::Instance.get();
    EXPECT_FALSE(gm->SimpleBombButton->interactable);
    EXPECT_FALSE(gm->c4BombButton->interactable);

    LogCapture log;
    run.click("BombsByVideo");
    // Closing ends the video early and completing plays it to the end; only the second may change
    // a count.
    run.ads().close();
    EXPECT_EQ(run.setting("totalbomb1_inhand"), 0);
    EXPECT_TRUE(log.contains("Closed rewarded from: FakeAds -> Completed False"));
    EXPECT_TRUE(log.contains("UserDid Not Rewarded "));

    struct Case {
        const char* button;
        const char* key;
        int gain;
    } cases[] = {{"BombsByVideo", "totalbomb1_inhand", 2}, {"C4ByVideo", "c4bombinhand", 1}, {"CoinsByVideo", "totalGolds", 100}};
    for (const auto& c : cases) {
        // All three videos run in one game, so each gain is measured from the count just before
        // its click.
        int before = run.setting(c.key);
        ASSERT_TRUE(run.click(c.button));
        run.ads().complete();
        EXPECT_EQ(run.setting(c.key), before + c.gain) << c.button;
    }
    EXPECT_EQ(gm->bomb1InHandText->text, "C1_Bomb =  2");
    EXPECT_EQ(gm->GoldInHandText->text, "Coins =  100");
    // A reward shows in the counter but does not turn the button back on.
    EXPECT_FALSE(gm->SimpleBombButton->interactable);
}

TEST(GameplayButtons, SkipByVideoAdvancesAndReloads) {
    GameRun run("GamePlay", 0);
    run.frames(2);
    // The mark is set first so that the check below can see the skip clear it.
    run.settings().set_int("RetryLevelCheck", 1);
    // Code 5 is the skip by video. The reward moves both the reached and the selected level from 0
    // to 1, then loading begins.
    GameManager::Instance.get()->ClickEvents(5);
    run.ads().complete();
    EXPECT_EQ(run.setting("RetryLevelCheck"), 0);
    EXPECT_EQ(run.setting("Level"), 1);
    EXPECT_EQ(run.setting("CurrentSelectedLevel"), 1);
    run.frames(10);
    EXPECT_TRUE(run.active("Hud/LoadingPanel"));
}

// The reached level moves only when the selected one has caught up with it and the total is not
// yet reached: 0 and 0 become 1 and 1, while 7 and 3 become 7 and 4.
TEST(Progress, TheAdvanceRuleInItsThreeCases) {
    GameRun run("MainMenu");
    run.frames(1);
    auto& store = *playerPreferenceManagerScript::instance.get();
    struct Case {
        int level, total, selected;
        int level_after, selected_after;
    } cases[] = {
        {0, 200, 0, 1, 1},      // a new player wins stage 0
        {7, 200, 3, 7, 4},      // replaying an earlier level
        {200, 200, 150, 200, 151},  // all reached: the chosen level moves on while below
        {200, 200, 200, 200, 200},  // ... and stops there
    };
    for (const auto& c : cases) {
        run.settings().set_int("Level", c.level);
        run.settings().set_int("TotalLevelsInGame", c.total);
        run.settings().set_int("CurrentSelectedLevel", c.selected);
        AdvanceProgress(store);
        EXPECT_EQ(store.GetLevel(), c.level_after) << c.level << "/" << c.selected;
        EXPECT_EQ(store.GetCurrentSelectedLevel(), c.selected_after) << c.level << "/" << c.selected;
    }
}

// Seconds from starting a death until the game-over panel shows.
double time_to_panel(GameRun& run, const std::function<void(GameOverController&)>& kill) {
    // The time is taken from the world's clock, so a paused stretch would not count. The panel is
    // looked for before each step, for at most 12 s of frames; the -1 returned after that fails
    // any comparison with a timeline.
    auto* over = run.world().find_component<GameOverController>();
    double start = run.world().time();
    kill(*over);
    for (int i = 0; i < 60 * 12; ++i) {
        if (run.active("Hud/GameOverPanel")) return run.world().time() - start;
        run.frames(1);
    }
    return -1;
}

TEST(Deaths, EachSequenceShowsThePanelOnItsTimeline) {
    using Kill = std::function<void(GameOverController&)>;
    struct Case {
        const char* what;
        Kill kill;
        double seconds;
    } cases[] = {
        {"electric", [](GameOverController& g) { g.start_routine("GameOverFunctionForElectricCircuit"); }, 6.5},
        {"cctv", [](GameOverController& g) { g.start_routine("GameOverFunctionForCCTv"); }, 6.8},
        {"bomb blast", [](GameOverController& g) { g.start_routine("GameOverFunctionForBombBlast"); }, 6.5},
        {"cube hurdle", [](GameOverController& g) { g.start_routine("CubeHurdleController"); }, 5.9},
        {"fan hurdle", [](GameOverController& g) { g.HurdleControllerSetting("FanHurdleSound"); }, 5.9},
    };
    for (const auto& c : cases) {
        // Each cause gets its own run, since a death leaves the player retagged and unable to
        // move.
        GameRun run("GamePlay", 0);
        run.frames(80);  // the player can move
        double t = time_to_panel(run, c.kill);
        // The panel is seen only between frames, so the tolerance is one and a half frames, or
        // 0.025 s.
        EXPECT_NEAR(t, c.seconds, 1.5 / 60) << c.what;
        auto* over = run.world().find_component<GameOverController>();
        // Whatever the cause, the end state is the same: movement off, the player's tag changed,
        // the detection sphere off and the bomb button disabled.
        EXPECT_TRUE(over->GameOver) << c.what;
        EXPECT_FALSE(over->motor()->enabled()) << c.what;
        EXPECT_EQ(run.find("Player")->tag(), "PlayerUntagged") << c.what;
        EXPECT_FALSE(run.find("Player/DetectionSphere")->get_component<SphereCollider>()->enabled()) << c.what;
        EXPECT_FALSE(GameManager::Instance.get()->SimpleBombButton->interactable) << c.what;
    }
}

// Six deaths are started within half a second and must share one panel. The sounds show which of
// the hurdle deaths were let through.
TEST(Deaths, OverlappingDeathsShowThePanelOnceAndGuardsHold) {
    GameRun run("GamePlay", 0);
    run.frames(80);
    auto* over = run.world().find_component<GameOverController>();
    int shown = 0;
    bool was = false;
    over->start_routine("GameOverFunctionForBombBlast");
    over->start_routine("GameOverFunctionForBombBlast");  // a second bomb next to the player
    run.frames(30);
    over->start_routine("GameOverFunctionForElectricCircuit");
    over->HurdleControllerSetting("FanHurdleSound");
    over->HurdleControllerSetting("HammerHurdleSound");  // one hurdle flag for all but the cube
    over->start_routine("CubeHurdleController");
    // Ten seconds outlasts the longest sequence, 6.5 s, so a second panel from any of the later
    // starts would still be seen.
    for (int i = 0; i < 60 * 10; ++i) {
        bool now = run.active("Hud/GameOverPanel");
        // Only a change from hidden to shown counts. Since the panel is hidden again below,
        // another death opening it would raise the count to 2.
        if (now && !was) ++shown;
        was = now;
        if (now) run.find("Hud/GameOverPanel")->set_active(false);  // hide it to see if it comes again
        run.frames(1);
    }
    EXPECT_EQ(shown, 1);
    EXPECT_TRUE(run.traced(R"("op":"play","what":"sound","name":"FanHurdleSound")"));
    // The fan has already taken the shared hurdle flag, so the hammer stays silent; the cube has
    // its own and still plays.
    EXPECT_FALSE(run.traced(R"("op":"play","what":"sound","name":"HammerHurdleSound")"));
    EXPECT_TRUE(run.traced(R"("op":"play","what":"sound","name":"CubeHurdleSound")"));
}

TEST(Deaths, PauseHoldsTheSequenceAndTheCubeLeavesTheRetryMark) {
    GameRun run("GamePlay", 0);
    run.frames(80);
    auto* over = run.world().find_component<GameOverController>();
    over->start_routine("CubeHurdleController");
    run.frames(5);
    run.click("Pause");
    // These 10 s of frames exceed the cube's 5.9 s timeline, yet with the time scale at 0 the
    // sequence does not advance.
    run.seconds(10);
    EXPECT_FALSE(run.active("Hud/GameOverPanel"));
    run.click("Resume");
    // Five frames had passed before the pause, so 6 s more completes the 5.9 s.
    run.seconds(6);
    EXPECT_TRUE(run.active("Hud/GameOverPanel"));
    EXPECT_EQ(run.setting("RetryLevelCheck"), 1);
    // Leaving through home keeps the mark.
    run.click("Home");
    EXPECT_EQ(run.setting("RetryLevelCheck"), 1);
    EXPECT_TRUE(run.until_scene("MainMenu"));
}

TEST(Deaths, ABlastReachingAPlayerWhoIsSwitchedOffDoesNothing) {
    GameRun run("GamePlay", 0);
    run.frames(80);
    auto* over = run.world().find_component<GameOverController>();
    run.find("Player")->set_active(false);  // diving
    // The refused start is reported as false, and the 8 s that follow outlast the 6.5 s blast, so
    // a late panel would be noticed.
    EXPECT_FALSE(over->start_routine("GameOverFunctionForBombBlast")) << "nothing runs on an inactive player";
    run.seconds(8);
    EXPECT_FALSE(over->playerDead);
    EXPECT_FALSE(run.active("Hud/GameOverPanel"));
}

TEST(Exit, WinningOpensTheCompletePanelAfterItsTimelineOnce) {
    GameRun run("GamePlay", 0);
    run.frames(80);
    auto* exit = run.find("Levels/Level 00/Exit")->get_component<GameComplete>();
    // Two "Player" bodies entering: the sequence runs once.
    exit->Player = run.find("Player");
    // No body touches the exit here, so its player is filled in by hand before the sequence
    // starts.
    exit->start_routine(exit->LevWinFun());
    exit->start_routine(exit->LevWinFun());
    // No frame has run since the start, so the player is hidden and the win is marked in the
    // sequence's first step, before any wait.
    EXPECT_FALSE(run.active("Player"));
    EXPECT_TRUE(exit->LevCrossCheck);
    double t0 = run.world().time();
    while (!run.active("Hud/LevelCompletePanel") && run.world().time() - t0 < 10) run.frames(1);
    // The loop gives up after 10 s, which would miss this 5.7 s mark and fail here.
    EXPECT_NEAR(run.world().time() - t0, 5.7, 1.5 / 60);
    EXPECT_EQ(run.setting("Level"), 1);
    EXPECT_EQ(run.setting("CurrentSelectedLevel"), 1);
    EXPECT_EQ(run.setting("RetryLevelCheck"), 0);
    EXPECT_TRUE(run.active("Levels/Level 00/Exit/WinPose"));
    EXPECT_FALSE(run.active("Levels/Level 00/Exit/SlowRun"));
    // The win sound is counted in the whole trace: a second sequence that got past the guard would
    // play it twice.
    EXPECT_EQ(std::count_if(run.trace.begin(), run.trace.end(),
                            [](const std::string& l) { return l.find(R"("name":"GameWinSound")") != std::string::npos; }),
              1);
}

TEST(Zones, ElectricAndBlastFloorsKillTheirOwnWay) {
    // Walk into the live floor of the second shipped level.
    GameRun run("GamePlay", 2);
    run.frames(80);
    auto* motor = run.find("Player")->get_component<CharacterMotor>();
    ASSERT_TRUE(motor->enabled());
    run.find("Player")->set_position({8, 0, -4});  // on the live floor
    // A few frames let physics notice that the player now stands on the floor.
    run.frames(3);
    auto* over = run.world().find_component<GameOverController>();
    EXPECT_FALSE(over->playerDead) << "the electric death is not the blast";
    EXPECT_TRUE(run.traced(R"("name":"ElectricFieldSound")"));
    // About 6 s after the touch the panel must still be closed, and one second later open, which
    // brackets the 6.5 s of the electric death.
    run.seconds(6);
    EXPECT_FALSE(run.active("Hud/GameOverPanel"));
    EXPECT_TRUE(AudioManager::instance.get()->find_sound("ElectricFieldSound")->source->isPlaying()) << "buzzes while dying";
    run.seconds(1);
    EXPECT_TRUE(run.active("Hud/GameOverPanel"));
    EXPECT_FALSE(AudioManager::instance.get()->find_sound("ElectricFieldSound")->source->isPlaying())
        << "the buzz ends as the panel opens, not at Retry";
}

}  // namespace
}  // namespace qs::game

namespace qs::game {
namespace {

TEST(Keys, EscapePausesAndResumesAndEnterPressesThePanelsMainButton) {
    testing::GameRun run("GamePlay", 0);
    run.frames(2);
    run.runner().press_key("Escape");
    EXPECT_EQ(run.world().time_scale(), 0);
    EXPECT_TRUE(run.active("Hud/PausePanel"));
    run.runner().press_key("Escape");
    EXPECT_EQ(run.world().time_scale(), 1);
    EXPECT_FALSE(run.active("Hud/PausePanel"));
    // The panel is opened by hand, so the key is tested without playing a win; Enter must then
    // click its "Next" button.
    run.find("Hud/LevelCompletePanel")->set_active(true);
    run.runner().press_key("Enter");
    EXPECT_TRUE(run.traced(R"("kind":"click","name":"Next")"));
}

}  // namespace
}  // namespace qs::game
