#include <algorithm>
#include <filesystem>

#include "engine/core/scene_file.h"
#include "engine/input/script_steer.h"
#include "tests/game/game_fixture.h"
#include "tools/probe.h"

namespace qs::game {
namespace {

using testing::GameRun;

// Every shipped level's LNN.solution must win it. One case
// per level, so one broken level does not hide the others.
using testing::shipped_levels;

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

// The game's frame is fixed whatever the display does, so a solution plays the very same
// game frames on a display of any rate: the same trace, frame for frame, and the same
// world at the end, bit for bit.
TEST_P(Solution, PlaysAlikeAtEveryDisplayRate) {
    auto play = [&](double hz, std::vector<std::string>& trace, std::string& dump) {
        GameRun run("GamePlay", stage(), 1, solution());
        ASSERT_TRUE(run.ok());
        aim(run);
        ASSERT_TRUE(run.until_quit_on_display(hz));
        EXPECT_TRUE(run.active("Hud/LevelCompletePanel")) << "at " << hz << " Hz";
        trace = run.trace;
        dump = dump_world_json(run.world());
    };
    std::vector<std::string> trace60, trace;
    std::string dump60, dump;
    play(60, trace60, dump60);
    for (double hz : {30, 50, 120, 144}) {
        SCOPED_TRACE(hz);
        play(hz, trace, dump);
        ASSERT_EQ(trace.size(), trace60.size());
        for (std::size_t i = 0; i < trace.size(); ++i) ASSERT_EQ(trace[i], trace60[i]) << "trace line " << i;
        EXPECT_TRUE(dump == dump60) << "the world differs at the end";
    }
}

// The solution's route taken in haste: every goto at run pace, each one as soon as the
// last arrives, and nothing else pressed. The level probe's hastiest naive strategy.
bool won_in_haste(const std::string& stem, tools::ProbeLevel* inspected = nullptr) {
    const std::string content = testing::source_dir() + "/content";
    tools::ProbeLevel level = tools::inspect_level(content, stem);
    if (inspected) *inspected = level;
    // Setting off when the solution does.
    double first = tools::kProbeMoveFrom;
    for (const auto& c : level.solution.commands)
        if (c.verb == "goto") {
            first = c.time;
            break;
        }
    return tools::play(content, level, tools::route_strategy(level, ScriptSteer::Pace::run, 0, first - tools::kProbeMoveFrom)).won;
}

// In a level with a moving danger (guards, lasers, hurdles, dragons, tornadoes, water
// with a raft), the solution's route taken in haste must lose: the level asks for
// timing, crouching or bombs. The level probe asks much more; this is its quick form.
TEST_P(Solution, TakenInHasteLosesWhereTimingMatters) {
    tools::ProbeLevel level;
    const bool won = won_in_haste(GetParam(), &level);
    if (!level.moving_danger) GTEST_SKIP() << "no moving danger in this level";
    EXPECT_FALSE(won) << "the solution's route wins without its pauses, crouching or bombs";
}

// The haste check means something only if the hasty run really walks the route: in a
// level of walls alone, where waits change nothing, it still wins.
TEST(HastyRoute, FollowsTheWholeRouteToTheExit) { EXPECT_TRUE(won_in_haste("L05")); }

INSTANTIATE_TEST_SUITE_P(ShippedLevels, Solution, ::testing::ValuesIn(shipped_levels()),
                         [](const ::testing::TestParamInfo<std::string>& info) { return info.param; });

}  // namespace
}  // namespace qs::game
