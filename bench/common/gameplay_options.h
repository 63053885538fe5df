#pragma once
// The options a benchmark of the gameplay scene (or the menu) starts the program with: headless, with
// settings in memory and the shipped content, playing the given stage.

#include <string>

#include "app/options.h"

namespace qs::bench {

inline app::Options gameplay_options(int stage) {
    app::Options o;
    o.headless = true;
    o.memory_settings = true;
    o.content_dir = QS_BENCH_SOURCE_DIR "/content";
    o.scene = "GamePlay";
    o.stage = stage;
    return o;
}

// The main menu with its promotion file downloaded from promotion_url.
inline app::Options menu_options(const std::string& promotion_url) {
    app::Options o;
    o.headless = true;
    o.memory_settings = true;
    o.content_dir = QS_BENCH_SOURCE_DIR "/content";
    o.scene = "MainMenu";
    o.promotion_url = promotion_url;
    return o;
}

}  // namespace qs::bench
