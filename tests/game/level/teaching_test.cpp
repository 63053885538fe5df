// What the player is told: what ended them, and each hazard's rule in the first level
// that has it.

#include <set>

#include "engine/core/world.h"
#include "game/level/GameManager.h"
#include "game/level/GameOverController.h"
#include "tests/game/game_fixture.h"

namespace qs::game {
namespace {

using testing::GameRun;

// The game-over panel's cause line.
std::string panel_says(GameRun& run) {
    GameObject* title = run.find("Hud/GameOverPanel/Box/Title");
    return title ? title->get_component<Text>()->text : "";
}

TEST(DeathCause, EachDeathSaysWhatEndedThePlayer) {
    using Kill = std::function<void(GameOverController&)>;
    struct Case {
        const char* what;
        Kill kill;
        const char* says;
    } cases[] = {
        {"live floor", [](GameOverController& g) { g.start_routine("GameOverFunctionForElectricCircuit"); }, "SHOCKED!"},
        {"laser camera", [](GameOverController& g) { g.start_routine("GameOverFunctionForCCTv"); }, "SHOCKED!"},
        {"bomb", [](GameOverController& g) { g.start_routine("GameOverFunctionForBombBlast"); }, "BLOWN UP!"},
        {"guard", [](GameOverController& g) { g.start_routine(g.GameOverFunctionForBombBlast(death_cause::caught)); }, "CAUGHT!"},
        {"fireball", [](GameOverController& g) { g.start_routine(g.GameOverFunctionForBombBlast(death_cause::burnt)); }, "BURNT!"},
        {"cube", [](GameOverController& g) { g.start_routine("CubeHurdleController"); }, "HIT!"},
        {"hammer", [](GameOverController& g) { g.HurdleControllerSetting("HammerHurdleSound"); }, "HIT!"},
        {"tornado", [](GameOverController& g) { g.SetDeathCause(death_cause::swept_away); }, "SWEPT AWAY!"},
    };
    for (const auto& c : cases) {
        GameRun run("GamePlay", 0);
        run.frames(80);
        EXPECT_EQ(panel_says(run), "GAME OVER") << "nothing has happened yet";
        c.kill(*run.world().find_component<GameOverController>());
        run.seconds(7);
        EXPECT_EQ(panel_says(run), c.says) << c.what;
        bool by_sequence = std::string(c.what) != "tornado";  // the tornado opens the panel itself
        EXPECT_EQ(run.active("Hud/GameOverPanel"), by_sequence) << c.what;
    }
}

TEST(DeathCause, TheFirstHazardTellsTheStory) {
    GameRun run("GamePlay", 0);
    run.frames(80);
    auto* over = run.world().find_component<GameOverController>();
    over->start_routine("GameOverFunctionForElectricCircuit");
    run.frames(10);
    over->start_routine(over->GameOverFunctionForBombBlast(death_cause::caught));  // a guard arrives late
    run.seconds(7);
    EXPECT_EQ(panel_says(run), "SHOCKED!");
}

TEST(DeathCause, DeadlyFloorsSayTheirOwnCause) {
    struct Case {
        int stage;
        Vec3 at;  // a deadly cell of that shipped level
        const char* says;
    } cases[] = {{2, {8, 0, -4}, "SHOCKED!"}, {3, {12, 0, -2}, "BLOWN UP!"}};
    for (const auto& c : cases) {
        GameRun run("GamePlay", c.stage);
        run.frames(80);
        run.find("Player")->set_position(c.at);
        run.seconds(7);
        EXPECT_TRUE(run.active("Hud/GameOverPanel")) << c.stage;
        EXPECT_EQ(panel_says(run), c.says) << c.stage;
    }
}

// Walks the shipped levels in stage order: the first level with each kind of deadly
// floor must show a hint when it starts.
TEST(Hints, EveryHazardIsExplainedInTheFirstLevelThatHasIt) {
    std::set<std::string> seen;
    for (int stage = 0; stage < 10; ++stage) {
        GameRun run("GamePlay", stage);
        run.frames(2);
        char name[32];
        std::snprintf(name, sizeof name, "Levels/Level %02d", stage);
        GameObject* level = run.find(name);
        ASSERT_NE(level, nullptr);
        std::vector<GameOver*> zones;
        run.world().find_components(zones);
        std::set<std::string> kinds;
        for (GameOver* z : zones) kinds.insert(z->simpleDeathOfPlayer ? "blast trap" : "live floor");
        for (const auto& k : kinds) {
            if (!seen.insert(k).second) continue;
            SCOPED_TRACE(std::string(name) + " is the first with a " + k);
            ASSERT_TRUE(run.active(std::string(name) + "/StartHelp"));
            auto* text = run.find(std::string(name) + "/StartHelp/Text")->get_component<Text>();
            EXPECT_FALSE(text->text.empty());
        }
    }
    EXPECT_EQ(seen.size(), 2u) << "the shipped levels have both kinds of deadly floor";
}

}  // namespace
}  // namespace qs::game
