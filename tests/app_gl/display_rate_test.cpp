#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/front_end.h"
#include "app/runner.h"
#include "engine/core/scene_file.h"
#include "engine/core/trace.h"
#include "tests/app_gl/offscreen.h"

namespace qs::app {
namespace {

// Drawing a 144 Hz display's frames, each blended between two game frames, reads the
// world and never writes it: the game plays as it does headless, frame for frame.
TEST_F(Offscreen, BlendedDrawingLeavesTheGameAsItPlaysHeadless) {
    constexpr int kGameFrames = 150;  // the player is on its way from 1.5 s
    auto play = [&](bool drawn, std::vector<std::string>& trace, std::string& dump) {
        trace.clear();
        Options o = options("GamePlay", 5);
        o.script = std::string(QS_TEST_SOURCE_DIR) + "/content/levels/L05.solution";
        // Small and plain: the pictures are not looked at.
        o.window_width = 320;
        o.window_height = 240;
        o.quality = "lowest";
        Runner runner(o);
        Trace::open_callback([&](std::string_view l) {
            // Only a window says how it renders.
            const bool render_log = l.find(R"("kind":"log")") != std::string_view::npos && l.find("Render") != std::string_view::npos;
            if (!render_log && l.find(R"("kind":"quality")") == std::string_view::npos) trace.emplace_back(l);
        });
        ASSERT_TRUE(runner.start());
        if (drawn) {
            FrontEnd fe(runner, true);
            std::string error;
            if (!fe.open(error)) GTEST_SKIP() << "no GL context here: " << error;
            while (runner.world().frame_count() < kGameFrames) {
                ASSERT_TRUE(runner.display_frame(1.0 / 144, &fe));
                fe.draw(1.0f / 144, static_cast<float>(runner.blend()));
            }
        } else {
            for (int i = 0; i < kGameFrames; ++i) ASSERT_TRUE(runner.step(1.0 / 60));
        }
        dump = dump_world_json(runner.world());
        runner.finish();
        Trace::close();
    };
    std::vector<std::string> headless, drawn;
    std::string headless_dump, drawn_dump;
    play(false, headless, headless_dump);
    play(true, drawn, drawn_dump);
    if (IsSkipped()) return;
    EXPECT_EQ(drawn, headless);
    EXPECT_TRUE(drawn_dump == headless_dump) << "the world differs after " << kGameFrames << " game frames";
}

}  // namespace
}  // namespace qs::app
