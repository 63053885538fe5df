#pragma once
// The options a benchmark of the gameplay scene starts the program with: headless, with
// settings in memory and the shipped content, playing the given stage.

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

}  // namespace qs::bench
