#pragma once
// One offscreen GL context and renderer per test suite: creating contexts is slow on a
// software rasteriser, and every GL test draws into the same 1280 x 720 frame.

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "engine/render/gl_context.h"
#include "engine/render/image.h"
#include "engine/render/renderer.h"

namespace qs::render::test {

struct Rgb {
    int r = 0, g = 0, b = 0;
    int luminance() const { return (r * 3 + g * 6 + b) / 10; }
};

inline Rgb pixel_at(const Image& img, int x, int y) {
    const std::uint8_t* p = img.pixel(x, y);
    return {p[0], p[1], p[2]};
}

// Average over a small square, so single-pixel noise (checker edges, dithering) washes out.
inline Rgb average_at(const Image& img, int cx, int cy, int half = 2) {
    int r = 0, g = 0, b = 0, n = 0;
    for (int y = cy - half; y <= cy + half; ++y)
        for (int x = cx - half; x <= cx + half; ++x) {
            if (x < 0 || y < 0 || x >= img.width || y >= img.height) continue;
            Rgb p = pixel_at(img, x, y);
            r += p.r;
            g += p.g;
            b += p.b;
            ++n;
        }
    if (n == 0) return {};
    return {r / n, g / n, b / n};
}

inline std::string output_dir() {
    const char* d = std::getenv("QS_BINARY_DIR");
    return d ? d : "/tmp";
}

class GlTest : public ::testing::Test {
protected:
    static void start(bool gles) {
        ::setenv("XDG_RUNTIME_DIR", "/tmp", 0);  // quiets the Wayland probe
        ContextDesc desc;
        desc.width = 1280;
        desc.height = 720;
        desc.offscreen = std::getenv("DISPLAY") == nullptr || std::getenv("SDL_VIDEODRIVER") != nullptr;
        desc.hidden = true;
        desc.vsync = false;
        desc.force_gles = gles;
        std::string error;
        context_ = GlContext::create(desc, &error);
        if (!context_) {
            why_ = "no GL context: " + error;
            return;
        }
        hold_gl_driver();
        renderer_ = Renderer::create(*context_, {}, &error);
        if (!renderer_) why_ = "renderer did not start: " + error;
    }
    // Mesa keeps caches that only its own globals point to; when SDL unloads the driver
    // with the last context they look leaked. Holding the driver for the whole run, as
    // the game does, leaves the leak checker only our own memory to judge.
    static void hold_gl_driver() {
        static const bool held = [] {
            SDL_InitSubSystem(SDL_INIT_VIDEO);
            return SDL_GL_LoadLibrary(nullptr) == 0;
        }();
        (void)held;
    }
    static void stop() {
        renderer_.reset();
        context_.reset();
        why_.clear();
    }
    void SetUp() override {
        if (!context_) GTEST_SKIP() << why_ << " (set SDL_VIDEODRIVER=offscreen to draw without a display)";
        ASSERT_TRUE(renderer_) << why_;
    }

    static inline std::unique_ptr<GlContext> context_;
    static inline std::unique_ptr<Renderer> renderer_;
    static inline std::string why_;
};

}  // namespace qs::render::test
