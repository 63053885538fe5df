#include <gtest/gtest.h>

#include <string>

#include "engine/render/quality.h"

namespace qs::render {
namespace {

struct Window {
    int width, height;
};
constexpr Window k720p{1280, 720}, kPhone{1080, 2340};
constexpr const char* kLlvmpipe = "4.5 (Core Profile) Mesa 22.3.6 | llvmpipe (LLVM 15.0.6, 256 bits)";

// Feeds half-second windows of frames of one interval; true when any changed the level.
bool frames(QualityGovernor& q, double ms, std::size_t windows = 1) {
    bool changed = false;
    for (std::size_t i = 0; i < windows * QualityGovernor::kDownWindow; ++i) changed = q.frame(ms) || changed;
    return changed;
}

// Chooses, then lets the start's frames pass: slow as they are while the driver compiles
// its programs, they change nothing.
void start(QualityGovernor& q, const char* setting, const char* driver, Window w) {
    q.choose(setting, driver, w.width, w.height);
    const std::size_t step = q.step();
    for (std::size_t i = 0; i < QualityGovernor::kSettleFrames; ++i) EXPECT_FALSE(q.frame(250)) << i;
    EXPECT_EQ(q.step(), step);
}

// Software GL starts with about the same 3D pixel count whatever the window, never
// below half the window's resolution; a GPU starts at the top; a named level is kept.
TEST(Quality, TheSettingTheDriverAndTheWindowChooseTheStart) {
    struct Case {
        const char* setting;
        const char* driver;
        Window window;
        bool known;
        const char* level;
        float scale;
        bool automatic;
    } cases[] = {
        {"auto", kLlvmpipe, k720p, true, "low", 0.56f, true},
        {"", "OpenGL ES 3.2 | SwiftShader Device", k720p, true, "low", 0.56f, true},
        {"auto", kLlvmpipe, kPhone, true, "low", 1.0f / 3, true},
        {"auto", kLlvmpipe, {640, 360}, true, "low", 1.0f, true},
        {"auto", "4.6.0 NVIDIA 535.54 | NVIDIA GeForce RTX 3060", kPhone, true, "high", 1.0f, true},
        {"medium", kLlvmpipe, k720p, true, "medium", 1.0f, false},
        {"lowest", kLlvmpipe, k720p, true, "lowest", 0.5f, false},
        {"ultra", kLlvmpipe, k720p, false, "low", 0.56f, true},
    };
    for (const auto& c : cases) {
        QualityGovernor q;
        const auto [w, h] = c.window;
        EXPECT_EQ(q.choose(c.setting, c.driver, w, h), c.known) << c.setting;
        EXPECT_STREQ(q.level().name, c.level) << c.setting << " on " << c.driver << " at " << w << "x" << h;
        EXPECT_NEAR(q.level().scene_scale, c.scale, 1e-4) << c.setting << " on " << c.driver << " at " << w << "x" << h;
        EXPECT_EQ(q.automatic(), c.automatic) << c.setting;
    }
}

// Down within half a second of missing, further the more the frames miss; a tenth of a
// window of hitches is no trend; the floor is half resolution with a coarse shadow.
TEST(Quality, StepsDownAtOnceAndAsFarAsTheFramesSay) {
    QualityGovernor q;
    start(q, "auto", kLlvmpipe, k720p);
    const std::size_t first = q.step();
    for (std::size_t i = 0; i < QualityGovernor::kDownWindow / 10; ++i) q.frame(40);
    EXPECT_FALSE(frames(q, 14)) << "three hitches in half a second";
    EXPECT_EQ(q.step(), first);
    EXPECT_TRUE(frames(q, 18.5));
    EXPECT_EQ(q.step(), first - 1) << "a little over: one step";

    QualityGovernor far;
    start(far, "auto", "a GPU", k720p);
    EXPECT_TRUE(frames(far, 45));
    EXPECT_LT(far.step() + 2, kAutoLadder.size()) << "three times the budget: several steps at once";
    frames(far, 45, 10);
    EXPECT_EQ(far.step(), 0u);
    EXPECT_STREQ(far.level().name, "lowest");
    EXPECT_FLOAT_EQ(far.level().scene_scale, 0.5f);
    EXPECT_FALSE(frames(far, 45)) << "the floor";

    QualityGovernor fixed;
    start(fixed, "high", kLlvmpipe, k720p);
    for (int i = 0; i < 600; ++i) EXPECT_FALSE(fixed.frame(50));
    for (int i = 0; i < 600; ++i) EXPECT_FALSE(fixed.frame(2));
    EXPECT_STREQ(fixed.level().name, "high");
}

// Back up one step after two seconds with room, only while the next step's predicted
// frame fits; a step that could not be held is tried again only after a longer wait.
TEST(Quality, ClimbsBackWhenTheLoadDrops) {
    QualityGovernor q;
    start(q, "auto", kLlvmpipe, k720p);
    frames(q, 30, 4);
    const std::size_t low = q.step();
    EXPECT_FALSE(frames(q, 14, 8)) << "on budget, but the next step would not fit";
    EXPECT_EQ(q.step(), low);
    EXPECT_FALSE(frames(q, 6, 3));
    EXPECT_TRUE(frames(q, 6, 1)) << "two seconds of room";
    EXPECT_EQ(q.step(), low + 1);
    EXPECT_TRUE(frames(q, 6, 4));
    EXPECT_EQ(q.step(), low + 2);

    // The climb fails: down again, and the next try waits twice as long.
    EXPECT_TRUE(frames(q, 18.5));
    EXPECT_EQ(q.step(), low + 1);
    EXPECT_FALSE(frames(q, 6, 7));
    EXPECT_TRUE(frames(q, 6, 1));
    EXPECT_EQ(q.step(), low + 2);

    // Quiet long enough, the whole way to the top.
    frames(q, 1, 400);
    EXPECT_EQ(q.step(), kAutoLadder.size() - 1);
    EXPECT_STREQ(q.level().name, "high");
}

// A window that grows keeps about the 3D pixels it had; turning the phone keeps the scale.
TEST(Quality, AResizedWindowKeepsItsPixelCount) {
    QualityGovernor q;
    q.choose("auto", kLlvmpipe, 640, 360);
    EXPECT_FLOAT_EQ(q.level().scene_scale, 1.0f);
    EXPECT_TRUE(q.resize(1280, 720));
    EXPECT_FLOAT_EQ(q.level().scene_scale, 0.5f);
    EXPECT_FALSE(q.resize(720, 1280));
    EXPECT_FLOAT_EQ(q.level().scene_scale, 0.5f);
    EXPECT_TRUE(q.resize(640, 360));
    EXPECT_FLOAT_EQ(q.level().scene_scale, 1.0f);
    EXPECT_TRUE(q.resize(kPhone.width, kPhone.height));
    EXPECT_NEAR(q.level().scene_scale, 1.0f / 3, 1e-4) << "the phone's floor";
}

// The floor keeps a 3D short side of 360 pixels, so a tall phone at its floor fills about
// what 1280 x 720 does at half (230,400 pixels), never more than half of a small window and
// never less than a quarter; the steps above it still end at full resolution, and a named
// level follows the same span.
TEST(Quality, TheFloorGoesByTheShortSide) {
    struct Case {
        Window window;
        float floor;
    } cases[] = {
        {{640, 360}, 0.5f}, {k720p, 0.5f}, {{1920, 1080}, 1.0f / 3}, {kPhone, 1.0f / 3}, {{2340, 1080}, 1.0f / 3},
        {{3840, 2160}, 0.25f},
    };
    for (const auto& c : cases) {
        const auto [w, h] = c.window;
        QualityGovernor q;
        start(q, "auto", "a GPU", c.window);
        frames(q, 100, 20);
        ASSERT_EQ(q.step(), 0u) << w << "x" << h;
        EXPECT_NEAR(q.level().scene_scale, c.floor, 1e-4) << w << "x" << h;
        QualityGovernor named;
        named.choose("lowest", kLlvmpipe, w, h);
        EXPECT_NEAR(named.level().scene_scale, c.floor, 1e-4) << "lowest at " << w << "x" << h;
        named.choose("medium", kLlvmpipe, w, h);
        EXPECT_FLOAT_EQ(named.level().scene_scale, 1.0f) << w << "x" << h;
        // Every step up fills at least as much; the ladder still ends at the full window.
        for (std::size_t s = 1; s < kAutoLadder.size(); ++s) {
            const float before = q.level().scene_scale;
            frames(q, 1, 4);
            ASSERT_EQ(q.step(), s) << w << "x" << h;
            EXPECT_GE(q.level().scene_scale, before) << w << "x" << h << " step " << s;
        }
        EXPECT_FLOAT_EQ(q.level().scene_scale, 1.0f) << w << "x" << h;
    }
    QualityGovernor phone;
    phone.choose("lowest", kLlvmpipe, kPhone.width, kPhone.height);
    const double s = phone.level().scene_scale;
    EXPECT_NEAR(kPhone.width * s * kPhone.height * s / (640.0 * 360), 1.22, 0.01) << "its floor against 1280 x 720's";
}

// The floor is left as soon as two seconds of frames show the next step fits, at any
// window: the next step's bigger shadow map is weighed against all the frame's work, not
// the scene's pixels alone.
TEST(Quality, ClimbsOffTheFloorWhenFramesHaveRoom) {
    struct Case {
        Window window;
        double ms;  ///< frames at the floor that leave room for the next step
    } cases[] = {{k720p, 11}, {kPhone, 11}, {{480, 270}, 9}};
    for (const auto& c : cases) {
        QualityGovernor q;
        start(q, "auto", kLlvmpipe, c.window);
        frames(q, 100, 20);
        ASSERT_EQ(q.step(), 0u);
        EXPECT_TRUE(frames(q, c.ms, 4)) << c.window.width << "x" << c.window.height;
        EXPECT_EQ(q.step(), 1u) << c.window.width << "x" << c.window.height;
    }
}

TEST(Quality, SummaryNamesTheLevelAndResolution) {
    QualityGovernor q;
    q.choose("auto", kLlvmpipe, k720p.width, k720p.height);
    EXPECT_EQ(q.summary(), "low 56%");
    EXPECT_EQ(q.describe(), std::string("low 56% (auto, ") + kLlvmpipe + ")");
}

}  // namespace
}  // namespace qs::render
