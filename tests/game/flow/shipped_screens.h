#pragma once
// The shipped scenes at the three screen shapes the phone tests look at: a desktop
// window, an upright phone and a phone held sideways.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <tuple>

#include "engine/render/ui_layer.h"
#include "tests/game/game_fixture.h"

namespace qs::game::testing {

struct Window {
    int w, h;
};

using SceneAtSize = std::tuple<std::string, Window>;

inline auto shipped_screens() {
    return ::testing::Combine(::testing::Values("Startup", "MainMenu", "GamePlay"),
                              ::testing::Values(Window{1280, 720}, Window{720, 1480}, Window{2340, 1080}));
}

// A UI layer with no window and the window's font, to measure text as it is drawn.
inline std::unique_ptr<render::UiLayer> measuring_ui() {
    render::UiDesc desc;
    desc.font_size = 48;  // as the window's
    return render::UiLayer::create_headless(1280, 720, desc);
}

// The fixture of tests that walk the shipped screens and measure their text.
class MeasuredScreen : public ::testing::TestWithParam<SceneAtSize> {
protected:
    void SetUp() override {
        ui_ = measuring_ui();
        ASSERT_TRUE(ui_ && ui_->font());
    }
    std::unique_ptr<render::UiLayer> ui_;
};

// Lays the run's UI out on s and opens the level grid, which makes its tiles as it opens,
// so every panel's buttons stand where they will be drawn.
inline void lay_out_on(GameRun& run, UiScreen& s) {
    run.world().set_service<UiScreen>(&s);
    run.frames(2);
    if (GameObject* grid = run.world().find("Menu/LevelSelection")) {
        grid->set_active(true);
        run.frames(1);
        ASSERT_GT(run.world().find("Menu/LevelSelection/Grid")->child_count(), 0u);
    }
}

// "MainMenu_720x1480": each case named by its scene and size.
inline std::string screen_name(const ::testing::TestParamInfo<SceneAtSize>& info) {
    const Window& w = std::get<1>(info.param);
    return std::get<0>(info.param) + "_" + std::to_string(w.w) + "x" + std::to_string(w.h);
}

}  // namespace qs::game::testing
