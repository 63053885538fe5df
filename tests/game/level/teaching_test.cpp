// What the player is told: what ended them, and each hazard's rule in the first level
// that has it.

#include <algorithm>
#include <cctype>
#include <set>

#include "engine/core/world.h"
#include "game/hazards/hazard_kinds.h"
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

// Each way of ending the player, and the kinds of danger that end them that way: the
// panel says the cause each kind's record gives (the player's own bomb says "BLOWN UP!").
TEST(DeathCause, EachDeathSaysWhatEndedThePlayer) {
    using Kill = std::function<void(GameOverController&)>;
    struct Case {
        const char* what;
        Kill kill;
        std::vector<std::string> kinds;
    } cases[] = {
        {"electric", [](GameOverController& g) { g.start_routine("GameOverFunctionForElectricCircuit"); }, {"live floor"}},
        {"camera", [](GameOverController& g) { g.start_routine("GameOverFunctionForCCTv"); }, {"laser"}},
        {"blast", [](GameOverController& g) { g.start_routine("GameOverFunctionForBombBlast"); }, {"blast trap"}},
        {"catch", [](GameOverController& g) { g.start_routine(g.GameOverFunctionForBombBlast(death_cause::caught)); },
         {"guard", "sleeping guard"}},
        {"fire", [](GameOverController& g) { g.start_routine(g.GameOverFunctionForBombBlast(death_cause::burnt)); }, {"dragon"}},
        {"water", [](GameOverController& g) { g.start_routine(g.GameOverFunctionForBombBlast("DROWNED!")); }, {"deep water"}},
        {"cube", [](GameOverController& g) { g.start_routine("CubeHurdleController"); }, {"cube hurdle"}},
        {"machine", [](GameOverController& g) { g.HurdleControllerSetting("HammerHurdleSound"); },
         {"punch hurdle", "fan hurdle", "hammer hurdle", "roller hurdle", "gear hurdle"}},
        {"tornado", [](GameOverController& g) { g.SetDeathCause(death_cause::swept_away); }, {"tornado"}},
    };
    for (const auto& k : hazard_kinds()) {
        const bool listed = std::any_of(std::begin(cases), std::end(cases), [&](const Case& c) {
            return std::find(c.kinds.begin(), c.kinds.end(), k.kind) != c.kinds.end();
        });
        EXPECT_TRUE(k.cause.empty() || listed) << "no death for " << k.kind;
    }
    for (const auto& c : cases) {
        GameRun run("GamePlay", 0);
        run.frames(80);
        EXPECT_EQ(panel_says(run), "GAME OVER") << "nothing has happened yet";
        c.kill(*run.world().find_component<GameOverController>());
        run.seconds(7);
        for (const auto& k : c.kinds) {
            const HazardKind* kind = find_hazard_kind(k);
            ASSERT_TRUE(kind) << k;
            EXPECT_EQ(panel_says(run), kind->cause) << c.what << " kills a " << k;
        }
        if (std::string(c.what) == "blast") {
            EXPECT_EQ(panel_says(run), death_cause::blown_up) << "the player's own bomb";
        }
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

// Walks the shipped levels in stage order: the first level with each kind of danger
// must name it in the hint it shows when it starts.
TEST(Hints, EveryHazardIsExplainedInTheFirstLevelThatHasIt) {
    std::set<std::string> seen;
    int levels = 0;
    for (int stage = 0; stage < 49; ++stage) {
        char name[32];
        std::snprintf(name, sizeof name, "Levels/Level %02d", stage);
        GameRun run("GamePlay", stage);
        run.frames(2);
        if (!run.find(name) || !run.find(std::string(name) + "/Start")) continue;  // a stage slot not built yet
        ++levels;
        const HazardsFound found = hazards_under(*run.find(name));
        EXPECT_TRUE(found.unknown.empty()) << name << " holds a danger of no kind: " << found.unknown.front();
        for (const auto& k : found.kinds) {
            if (!seen.insert(k).second) continue;
            SCOPED_TRACE(std::string(name) + " is the first with a " + k);
            ASSERT_TRUE(run.active(std::string(name) + "/StartHelp"));
            std::string hint = run.find(std::string(name) + "/StartHelp/Text")->get_component<Text>()->text;
            std::transform(hint.begin(), hint.end(), hint.begin(), [](unsigned char ch) { return std::tolower(ch); });
            EXPECT_NE(hint.find(find_hazard_kind(k)->hint_word), std::string::npos) << "the hint: " << hint;
        }
    }
    EXPECT_GE(levels, 20);
    for (const auto& k : hazard_kinds()) EXPECT_TRUE(seen.count(k.kind)) << "the shipped levels have a " << k.kind;
}

}  // namespace
}  // namespace qs::game
