// What the player is told: what ended them, and each hazard's rule in the first level
// that has it.

#include <algorithm>
#include <cctype>
#include <map>
#include <set>

#include "engine/core/world.h"
#include "game/level/GameManager.h"
#include "game/level/GameOverController.h"
#include "game/hazards/EnemyAI.h"
#include "game/hazards/TornadoAI.h"
#include "game/hazards/ZombiesTrigger.h"
#include "game/hazards/myDragonController.h"
#include "game/puzzles/DrowningWater.h"
#include "game/puzzles/HurdlesController.h"
#include "game/puzzles/Laser.h"
#include "game/puzzles/laserScript.h"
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

// The kinds of danger a level holds, as a player would name them.
std::set<std::string> hazards_in(World& w) {
    std::set<std::string> kinds;
    std::vector<GameOver*> zones;
    w.find_components(zones);
    for (GameOver* z : zones) kinds.insert(z->simpleDeathOfPlayer ? "blast trap" : "live floor");
    std::vector<EnemyAI*> guards;
    w.find_components(guards);
    for (EnemyAI* g : guards)
        kinds.insert(g->enemyOnStartModeType == EnemyOnStartModeType::SLEEP ? "sleeping guard" : "guard");
    if (w.find_component<Laser>() || w.find_component<laserScript>()) kinds.insert("laser");
    std::vector<HurdlesController*> hurdles;
    w.find_components(hurdles);
    for (HurdlesController* h : hurdles) kinds.insert(h->object().name());
    if (w.find_component<DrowningWater>()) kinds.insert("deep water");
    if (w.find_component<myDragonController>()) kinds.insert("dragon");
    if (w.find_component<TornadoAI>()) kinds.insert("tornado");
    if (w.find_component<ZombiesTrigger>()) kinds.insert("zombie button");
    return kinds;
}

// Walks the shipped levels in stage order: the first level with each kind of danger
// must name it in the hint it shows when it starts.
TEST(Hints, EveryHazardIsExplainedInTheFirstLevelThatHasIt) {
    // The word a hint uses for each kind, as the player sees it on the floor.
    const std::map<std::string, std::string> named_by = {
        {"live floor", "live"}, {"blast trap", "blast"}, {"guard", "guard"}, {"sleeping guard", "sleep"},
        {"laser", "beam"},      {"CubeHurdle", "cube"},  {"PunchHurdle", "glove"}, {"FanHurdle", "fan"},
        {"HammerHurdle", "hammer"}, {"BadawaHurdle", "roller"}, {"GearHurdle", "gear"}, {"deep water", "water"},
        {"dragon", "dragon"}, {"tornado", "tornado"}, {"zombie button", "dead"},
    };
    std::set<std::string> seen;
    int levels = 0;
    for (int stage = 0; stage < 49; ++stage) {
        char name[32];
        std::snprintf(name, sizeof name, "Levels/Level %02d", stage);
        GameRun run("GamePlay", stage);
        run.frames(2);
        if (!run.find(name) || !run.find(std::string(name) + "/Start")) continue;  // a stage slot not built yet
        ++levels;
        for (const auto& k : hazards_in(run.world())) {
            if (!seen.insert(k).second) continue;
            SCOPED_TRACE(std::string(name) + " is the first with a " + k);
            ASSERT_TRUE(run.active(std::string(name) + "/StartHelp"));
            std::string hint = run.find(std::string(name) + "/StartHelp/Text")->get_component<Text>()->text;
            std::transform(hint.begin(), hint.end(), hint.begin(), [](unsigned char ch) { return std::tolower(ch); });
            ASSERT_TRUE(named_by.count(k)) << "no word for " << k;
            EXPECT_NE(hint.find(named_by.at(k)), std::string::npos) << "the hint: " << hint;
        }
    }
    EXPECT_GE(levels, 20);
    for (const char* k : {"live floor", "blast trap", "guard", "sleeping guard", "laser", "CubeHurdle", "deep water",
                          "dragon", "tornado", "zombie button"})
        EXPECT_TRUE(seen.count(k)) << "the shipped levels have a " << k;
}

}  // namespace
}  // namespace qs::game
