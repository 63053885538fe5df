// Panels drawn over the menu hide what is under them, at the shapes players hold.

#include <gtest/gtest.h>

#include <string>

#include "app/front_end.h"
#include "app/runner.h"
#include "engine/core/game_object.h"
#include "engine/render/image.h"
#include "engine/ui/widgets.h"
#include "tests/app_gl/offscreen.h"

namespace qs::app {
namespace {

struct Shape {
    int w, h;
};

// The pixels of a UI object's rectangle, drawn twice: once as the player sees it, once
// with the menu under the panel switched off. Nothing of the menu may show.
TEST_F(Offscreen, TheLevelGridHidesTheWholeMenuUnderIt) {
    for (Shape shape : {Shape{1280, 720}, Shape{720, 1480}, Shape{2340, 1080}}) {
        SCOPED_TRACE(std::to_string(shape.w) + "x" + std::to_string(shape.h));
        Options o = options("MainMenu");
        o.window_width = shape.w;
        o.window_height = shape.h;
        Runner runner(o);
        ASSERT_TRUE(runner.start());
        FrontEnd fe(runner, true);
        std::string error;
        if (!fe.open(error)) GTEST_SKIP() << "no GL context here: " << error;
        for (int i = 0; i < 3; ++i) runner.step(1.0 / 60);
        if (Button* close = find_button(runner.world(), "CloseRewards")) close->click();
        ASSERT_TRUE(find_button(runner.world(), "Levels")->click());
        for (int i = 0; i < 3; ++i) runner.step(1.0 / 60);
        fe.draw(1.0f / 60);
        fe.screenshot("/tmp/qs-grid-" + std::to_string(shape.w) + "x" + std::to_string(shape.h) + ".png");
        const render::Image seen = fe.pixels();
        for (const char* under : {"Menu/Settings", "Menu/Play", "Menu/Levels", "Menu/Exit", "Menu/Title"})
            runner.world().find(under)->set_active(false);
        fe.draw(1.0f / 60);
        const render::Image bare = fe.pixels();
        ASSERT_EQ(seen.width, bare.width);
        int differ = 0;
        for (int y = 0; y < seen.height; y += 3)
            for (int x = 0; x < seen.width; x += 3) {
                const std::uint8_t *a = seen.pixel(x, y), *b = bare.pixel(x, y);
                differ += std::abs(a[0] - b[0]) + std::abs(a[1] - b[1]) + std::abs(a[2] - b[2]) > 6;
            }
        EXPECT_EQ(differ, 0) << "pixels where the menu shows through the grid";
    }
}

}  // namespace
}  // namespace qs::app
