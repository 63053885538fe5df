// The player is told on screen when this run's progress cannot be saved, and not
// otherwise.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "app/runner.h"
#include "engine/core/log.h"
#include "engine/core/world.h"

namespace qs::app {
namespace {

bool notice_shown(const std::string& data_dir) {
    Options o;
    o.headless = true;
    o.data_dir = data_dir;
    o.content_dir = std::string(QS_TEST_SOURCE_DIR) + "/content";
    o.scene = "MainMenu";
    Runner runner(o);
    EXPECT_TRUE(runner.start());
    for (int i = 0; i < 5; ++i) runner.step(1.0 / 60);
    GameObject* message = runner.world().find("AudioManager/SaveNotice/Message");
    EXPECT_NE(message, nullptr);
    const bool shown = message && message->active_in_hierarchy();
    runner.finish();
    return shown;
}

TEST(SaveNotice, SaidExactlyWhileProgressCannotBeSaved) {
    Log::set_echo(false);
    char tmpl[] = "/tmp/qs-save-notice-XXXXXX";
    const std::filesystem::path dir = mkdtemp(tmpl);
    // A data folder under a plain file cannot be made, even by root.
    std::ofstream(dir / "plain") << "x";
    EXPECT_TRUE(notice_shown((dir / "plain" / "data").string()));
    EXPECT_FALSE(notice_shown((dir / "data").string()));
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace qs::app
