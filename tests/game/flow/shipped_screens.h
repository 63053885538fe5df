#pragma once
// The shipped scenes at the three screen shapes the phone tests look at: a desktop
// window, an upright phone and a phone held sideways.

#include <gtest/gtest.h>

#include <string>
#include <tuple>

namespace qs::game::testing {

struct Window {
    int w, h;
};

using SceneAtSize = std::tuple<std::string, Window>;

inline auto shipped_screens() {
    return ::testing::Combine(::testing::Values("Startup", "MainMenu", "GamePlay"),
                              ::testing::Values(Window{1280, 720}, Window{720, 1480}, Window{2340, 1080}));
}

// "MainMenu_720x1480": each case named by its scene and size.
inline std::string screen_name(const ::testing::TestParamInfo<SceneAtSize>& info) {
    const Window& w = std::get<1>(info.param);
    return std::get<0>(info.param) + "_" + std::to_string(w.w) + "x" + std::to_string(w.h);
}

}  // namespace qs::game::testing
