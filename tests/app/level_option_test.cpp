// --level: the designer's edit-and-play loop.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/runner.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/ui/widgets.h"

namespace qs::app {
namespace {

namespace fs = std::filesystem;

// Writes a level text to a temporary file and prepares a Runner that uses it for stage 3. Starting
// is left to the test, so a refused start can be checked too.
struct LevelRun {
    fs::path dir;
    fs::path file;
    std::unique_ptr<Runner> runner;
    explicit LevelRun(const std::string& text) {
        Log::set_echo(false);
        char tmpl[] = "/tmp/qs-level-XXXXXX";
        dir = mkdtemp(tmpl);
        file = dir / "mine.level";
        write(text);
        Options o;
        o.headless = true;
        o.memory_settings = true;
        o.content_dir = std::string(QS_TEST_SOURCE_DIR) + "/content";
        o.level = file.string();
        o.scene = "GamePlay";
        o.stage = 3;
        runner = std::make_unique<Runner>(o);
    }
    ~LevelRun() {
        runner->finish();
        fs::remove_all(dir);
    }
    // The temporary stream closes at the end of the statement, so the whole text is in the file
    // before the next step reads it.
    void write(const std::string& text) { std::ofstream(file) << text; }
    void frames(int n) {
        for (int i = 0; i < n; ++i) runner->step(1.0 / 60);
    }
    // Looked up afresh on each call, because a Retry replaces the object; null while no level is
    // built.
    GameObject* exit() { return runner->world().find("Levels/Level 03/Exit"); }
};

TEST(LevelOption, TheFilePlaysAsTheStagesLevelAndIsReadAgainOnRetry) {
    LevelRun run("level \"Mine\"\nmap\n#####\n#S.E#\n#####\nend\n");
    ASSERT_TRUE(run.runner->start());
    run.frames(2);
    ASSERT_TRUE(run.exit());
    // A map column is 2 units wide: E is at index 3 of "#S.E#", so x is 6. In the wider plan below
    // it is at index 5, giving 10.
    EXPECT_FLOAT_EQ(run.exit()->position().x, 6);

    // Edited while playing: a Retry plays the new plan.
    run.write("level \"Mine\"\nmap\n#######\n#S...E#\n#######\nend\n");
    ASSERT_TRUE(find_button(run.runner->world(), "Pause")->click());
    ASSERT_TRUE(find_button(run.runner->world(), "Retry")->click());
    // The old exit at x = 6 does not end the wait; only the new plan's does, within 600 frames.
    for (int i = 0; i < 600 && !(run.exit() && run.exit()->position().x > 6); ++i) run.frames(1);
    ASSERT_TRUE(run.exit());
    EXPECT_FLOAT_EQ(run.exit()->position().x, 10);

    // A save with a mistake prints it, and the last version that loaded plays on.
    run.frames(120);
    run.write("level \"Mine\"\nmap\n#######\n#S..QE#\n#######\nend\n");
    // The fallback plan puts the exit at x = 10 again, so position cannot show that a rebuild took
    // place. The old address is kept for comparison only and is not dereferenced after the Retry.
    GameObject* before = run.exit();
    testing::internal::CaptureStderr();
    ASSERT_TRUE(find_button(run.runner->world(), "Pause")->click());
    ASSERT_TRUE(find_button(run.runner->world(), "Retry")->click());
    // The level is built when the new scene's manager plays it, a frame after it opens.
    for (int i = 0; i < 600 && (run.exit() == before || !run.exit()); ++i) run.frames(1);
    std::string printed = testing::internal::GetCapturedStderr();
    // The bad row is the file's fourth line, after the level line, "map" and the top wall.
    EXPECT_NE(printed.find(":4: unknown map letter 'Q'"), std::string::npos) << printed;
    ASSERT_TRUE(run.exit());
    EXPECT_NE(run.exit(), before);
    EXPECT_FLOAT_EQ(run.exit()->position().x, 10);
    run.frames(120);
    EXPECT_TRUE(find_button(run.runner->world(), "Pause"));
}

// Unlike the Retry above, a first start has no earlier loaded version to fall back on, so the same
// mistake makes start() return false.
TEST(LevelOption, ARefusedFileDoesNotStart) {
    LevelRun run("level \"Mine\"\nmap\n#####\n#S.Q#\n#####\nend\n");
    testing::internal::CaptureStderr();
    EXPECT_FALSE(run.runner->start());
    std::string printed = testing::internal::GetCapturedStderr();
    EXPECT_NE(printed.find(run.file.string() + ":4: unknown map letter 'Q'\n"), std::string::npos) << printed;
}

}  // namespace
}  // namespace qs::app
