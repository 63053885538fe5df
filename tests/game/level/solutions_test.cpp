#include <algorithm>
#include <filesystem>
#include <optional>

#include "app/script.h"
#include "engine/input/character_motor.h"
#include "engine/input/script_steer.h"
#include "tests/game/game_fixture.h"

namespace qs::game {
namespace {

using testing::GameRun;
namespace fs = std::filesystem;

// Every shipped level LNN.level is stage NN, and its LNN.solution must win it. One case
// per level, so one broken level does not hide the others.
std::vector<std::string> shipped_levels() {
    std::vector<std::string> stems;
    for (const auto& e : fs::directory_iterator(testing::source_dir() + "/content/levels"))
        if (e.path().extension() == ".level") stems.push_back(e.path().stem().string());
    std::sort(stems.begin(), stems.end());
    return stems;
}

class Solution : public ::testing::TestWithParam<std::string> {
protected:
    int stage() const { return std::atoi(GetParam().c_str() + 1); }
    std::string solution() const { return "content/levels/" + GetParam() + ".solution"; }
    // From stage 49 on the game draws among levels 10 to 49; a retry mark is how it plays
    // one of those on purpose, so the last level is reached as a retry would reach it.
    void aim(GameRun& run) const {
        if (stage() < 49) return;
        run.settings().set_int("RetryLevelCheck", 1);
        run.settings().set_int("RetryLevel", stage());
    }
};

TEST_P(Solution, WinsItsLevel) {
    GameRun run("GamePlay", stage(), 1, solution());
    ASSERT_TRUE(run.ok());
    aim(run);
    ASSERT_TRUE(run.until_quit());
    EXPECT_TRUE(run.active("Hud/LevelCompletePanel"));
    EXPECT_FALSE(run.active("Hud/GameOverPanel"));
    EXPECT_EQ(run.setting("CurrentSelectedLevel"), stage() + 1);
    // A solution that goes on turns its magic cards first: only then does Next let it.
    if (run.traced(R"("kind":"click","name":"Next")")) {
        long card = run.trace_index(R"("kind":"click","name":"Card")");
        EXPECT_GE(card, 0);
        EXPECT_LT(card, run.trace_index(R"("kind":"click","name":"Next")"));
    }
    EXPECT_FALSE(run.traced("no active, interactable button 'Next'"));
}

// Whether the level in play holds something that punishes haste: a guard, a laser, a
// hurdle, a dragon or a tornado. Told by type name, so the rule holds for any component of those kinds.
bool has_haste_hazard(const GameObject& o) {
    static const char* const kinds[] = {"EnemyAI",          "Laser",    "laserScript", "HurdlesController",
                                        "myDragonController", "TornadoAI"};
    for (const auto& c : o.components())
        for (const char* k : kinds)
            if (std::string_view(c->type_name()) == k) return true;
    for (const auto& ch : o.children())
        if (has_haste_hazard(*ch)) return true;
    return false;
}

// Plays the solution's route at full tilt on a level in play: every goto at run pace,
// each one as soon as the last arrives (no waits between moves), and no bombs. True
// when the level is won.
bool won_in_haste(GameRun& run, const app::Script& script) {
    std::vector<const app::ScriptCommand*> moves, others;
    double end = 0;
    for (const auto& c : script.commands) {
        if (c.verb == "goto") moves.push_back(&c);
        else if (c.verb == "quit") end = c.time;
        else if (!(c.verb == "click" && (c.text == "SimpleBomb" || c.text == "C4Bomb"))) others.push_back(&c);
    }
    if (moves.empty()) return false;
    ScriptSteer steer;
    std::size_t next_move = 0, next_other = 0;
    std::vector<CharacterMotor*> motors;
    for (int frame = 0; frame < static_cast<int>((end + 10) * 60); ++frame) {
        double now = run.runner().script_clock();
        if (next_move < moves.size() && now >= moves[0]->time && (next_move == 0 || steer.arrived())) {
            steer.go_to(moves[next_move]->x, moves[next_move]->z, ScriptSteer::Pace::run);
            ++next_move;
        }
        for (; next_other < others.size() && others[next_other]->time <= now; ++next_other) {
            const auto* c = others[next_other];
            if (c->verb == "click") run.click(c->text);
            else if (c->verb == "key") run.runner().press_key(c->text);
            else if (c->verb == "stick") steer.stick(c->x, c->z);
        }
        motors.clear();
        run.world().find_components<CharacterMotor>(motors);
        for (CharacterMotor* m : motors)
            if (m->active_and_enabled()) {
                steer.update(*m);
                break;
            }
        if (run.active("Hud/LevelCompletePanel") || run.active("Hud/GameOverPanel")) break;
        run.frames(1);
    }
    return run.active("Hud/LevelCompletePanel");
}

std::optional<app::Script> solution_script(const std::string& file) {
    std::vector<std::string> errors;
    auto script = app::load_script(testing::source_dir() + "/" + file, errors);
    for (const auto& e : errors) ADD_FAILURE() << e;
    return script;
}

// In a level with guards, lasers or hurdles, the solution's route taken in haste must
// lose: the level asks for timing, crouching or bombs.
TEST_P(Solution, TakenInHasteLosesWhereTimingMatters) {
    auto script = solution_script(solution());
    ASSERT_TRUE(script);
    GameRun run("GamePlay", stage(), 1);
    ASSERT_TRUE(run.ok());
    aim(run);
    run.frames(1);
    char name[16];
    std::snprintf(name, sizeof name, "Levels/Level %02d", stage());
    GameObject* level = run.find(name);
    ASSERT_TRUE(level);
    if (!has_haste_hazard(*level)) GTEST_SKIP() << "no guard, laser or hurdle in this level";
    EXPECT_FALSE(won_in_haste(run, *script)) << "the solution's route wins without its pauses, crouching or bombs";
    EXPECT_EQ(run.setting("CurrentSelectedLevel"), stage());
}

// The haste check means something only if the hasty run really walks the route: in a
// level of walls alone, where waits change nothing, it still wins.
TEST(HastyRoute, FollowsTheWholeRouteToTheExit) {
    auto script = solution_script("content/levels/L05.solution");
    ASSERT_TRUE(script);
    GameRun run("GamePlay", 5, 1);
    ASSERT_TRUE(run.ok());
    EXPECT_TRUE(won_in_haste(run, *script));
}

INSTANTIATE_TEST_SUITE_P(ShippedLevels, Solution, ::testing::ValuesIn(shipped_levels()),
                         [](const ::testing::TestParamInfo<std::string>& info) { return info.param; });

}  // namespace
}  // namespace qs::game
