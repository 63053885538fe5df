#pragma once
// The fixture of the drawing tests that run the whole game: offscreen through Mesa's
// software GL, so they run on machines with no display.

#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "app/options.h"
#include "engine/core/log.h"

namespace qs::app {

struct Offscreen : ::testing::Test {
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        setenv("XDG_RUNTIME_DIR", "/tmp", 0);
        Log::set_echo(false);
        // Keep the GL driver loaded for the whole run: SDL unloads it with the last
        // context, before the leak check, and Mesa keeps some memory for the process.
        static const bool kept = [] {
            SDL_InitSubSystem(SDL_INIT_VIDEO);
            return SDL_GL_LoadLibrary(nullptr) == 0;
        }();
        (void)kept;
    }
    // Where a test writes its screenshot: QS_SCREENSHOT_DIR (docs/ for the README's), else /tmp.
    static std::string shot(const char* name) {
        const char* dir = std::getenv("QS_SCREENSHOT_DIR");
        return std::string(dir ? dir : "/tmp") + "/" + name;
    }
    static Options options(const std::string& scene = "", std::optional<int> stage = {}) {
        Options o;
        o.headless = true;
        o.memory_settings = true;
        o.content_dir = std::string(QS_TEST_SOURCE_DIR) + "/content";
        o.scene = scene;
        o.stage = stage;
        return o;
    }
};

}  // namespace qs::app
