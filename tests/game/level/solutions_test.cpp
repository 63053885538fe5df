#include <filesystem>

#include "tests/game/game_fixture.h"

namespace qs::game {
namespace {

using testing::GameRun;
namespace fs = std::filesystem;

// Every shipped level LNN.level is stage NN, and its LNN.solution must win it.
TEST(Solutions, EveryShippedLevelIsWonByItsSolution) {
    int replayed = 0;
    for (const auto& e : fs::directory_iterator(testing::source_dir() + "/content/levels")) {
        std::string name = e.path().filename().string();
        if (e.path().extension() != ".level") continue;
        int stage = std::atoi(name.c_str() + 1);
        std::string stem = name.substr(0, name.size() - 6);
        SCOPED_TRACE(name);
        GameRun run("GamePlay", stage, 1, "content/levels/" + stem + ".solution");
        ASSERT_TRUE(run.ok());
        ASSERT_TRUE(run.until_quit());
        EXPECT_TRUE(run.active("Hud/LevelCompletePanel"));
        EXPECT_FALSE(run.active("Hud/GameOverPanel"));
        EXPECT_EQ(run.setting("CurrentSelectedLevel"), stage + 1);
        ++replayed;
    }
    EXPECT_GT(replayed, 0);
}

}  // namespace
}  // namespace qs::game
