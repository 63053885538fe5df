/*
 * Plays one scripted session without a window and judges it by its trace alone. Trace lines are
 * collected while the Runner steps, then matched against fragments that must appear in the given
 * order, and finally counted to show that a grant happened once. The Runner is gone before the
 * trace closes and the data folder is deleted.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/runner.h"
#include "engine/core/log.h"
#include "engine/core/trace.h"
#include "tests/app/trace_order.h"

namespace qs::app {
namespace {

// The whole loop, scripted, from an empty data folder, as a player would go through it.
TEST(FullLoop, ConsentMenuWinNextDieRetryHome) {
    Log::set_echo(false);
    // mkdtemp writes the chosen name over the X's, so this has to be a writable array.
    char tmpl[] = "/tmp/qs-loop-XXXXXX";
    std::filesystem::path dir = mkdtemp(tmpl);
    // Declared outside the block because the callback appends to it until Trace::close(), which
    // comes after the Runner's destruction.
    std::vector<std::string> trace;
    {
        Options o;
        o.headless = true;
        o.data_dir = dir.string();
        o.content_dir = std::string(QS_TEST_SOURCE_DIR) + "/content";
        o.script = o.content_dir + "/demo/full-loop.script";
        Runner runner(o);
        ASSERT_TRUE(runner.start());
        // Opened after start(), so the list holds what the stepping and finish() trace.
        Trace::open_callback([&](std::string_view l) { trace.emplace_back(l); });
        // The cap of 3600 frames, 60 seconds of game time, ends the loop even if the script never
        // quits; the order check then shows how far it got.
        int frames = 0;
        while (runner.step(1.0 / 60) && frames < 60 * 60) ++frames;
        runner.finish();
    }
    Trace::close();
    std::filesystem::remove_all(dir);

    // These happen in this order.
    testing::expect_in_order(trace, {
        R"("kind":"setting","op":"set","key":"ads.consent","value":1)",
        R"("kind":"scene","name":"Loading","index":1)",
        R"("kind":"scene","name":"MainMenu")",
        R"("op":"play","what":"music","name":"MainMenuMusic")",
        R"("key":"TotalLevelsInGame","value":200)",
        R"("kind":"click","name":"Play")",
        R"("key":"AutoPlayLevels","value":1)",
        R"("kind":"scene","name":"GamePlay")",
        R"("op":"play","what":"music","name":"GamePlayMusic")",
        // The win is stored on reaching the exit, before the celebration.
        R"("key":"RetryLevelCheck","value":0)",
        R"("key":"Level","value":1)",
        R"("key":"CurrentSelectedLevel","value":1)",
        R"("op":"play","what":"sound","name":"GameWinSound")",
        R"("op":"play","what":"music","name":"MainMenuMusic")",
        R"("kind":"click","name":"Card")",
        R"("kind":"click","name":"Next")",
        R"("kind":"scene","name":"GamePlay")",
        R"("op":"stop","what":"music","name":"GamePlayMusic")",
        R"("op":"play","what":"sound","name":"ElectricFieldSound")",
        R"("kind":"click","name":"Retry")",
        R"("key":"RetryLevelCheck","value":1)",
        R"("kind":"scene","name":"GamePlay")",
        R"("kind":"click","name":"Home")",
        R"("op":"banner-hide")",
        R"("kind":"scene","name":"MainMenu")",
    });
    // The first start granted the bombs, once.
    int grants = 0;
    // Each matching line adds 1, so a grant repeated on the second visit to the menu would make
    // the count 2.
    for (const auto& l : trace) grants += l.find(R"("key":"totalbomb1_inhand","value":10)") != std::string::npos;
    EXPECT_EQ(grants, 1);
}

}  // namespace
}  // namespace qs::app
