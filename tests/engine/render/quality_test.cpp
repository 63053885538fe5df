#include <gtest/gtest.h>

#include <string>

#include "engine/render/quality.h"

namespace qs::render {
namespace {

constexpr double k720p = 1280.0 * 720, kPhone = 1080.0 * 2340;
constexpr const char* kLlvmpipe = "4.5 (Core Profile) Mesa 22.3.6 | llvmpipe (LLVM 15.0.6, 256 bits)";

// Feeds half-second windows of frames of one interval; true when any changed the level.
bool frames(QualityGovernor& q, double ms, std::size_t windows = 1) {
    bool changed = false;
    for (std::size_t i = 0; i < windows * QualityGovernor::kDownWindow; ++i) changed = q.frame(ms) || changed;
    return changed;
}

// Software GL starts with about the same 3D pixel count whatever the window, never
// below half the window's resolution; a GPU starts at the top; a named level is kept.
TEST(Quality, TheSettingTheDriverAndTheWindowChooseTheStart) {
    struct Case {
        const char* setting;
        const char* driver;
        double pixels;
        bool known;
        const char* level;
        float scale;
        bool automatic;
    } cases[] = {
        {"auto", kLlvmpipe, k720p, true, "low", 0.56f, true},
        {"", "OpenGL ES 3.2 | SwiftShader Device", k720p, true, "low", 0.56f, true},
        {"auto", kLlvmpipe, kPhone, true, "low", 0.5f, true},
        {"auto", kLlvmpipe, 640.0 * 360, true, "low", 1.0f, true},
        {"auto", "4.6.0 NVIDIA 535.54 | NVIDIA GeForce RTX 3060", kPhone, true, "high", 1.0f, true},
        {"medium", kLlvmpipe, k720p, true, "medium", 1.0f, false},
        {"lowest", kLlvmpipe, k720p, true, "lowest", 0.5f, false},
        {"ultra", kLlvmpipe, k720p, false, "low", 0.56f, true},
    };
    for (const auto& c : cases) {
        QualityGovernor q;
        EXPECT_EQ(q.choose(c.setting, c.driver, c.pixels), c.known) << c.setting;
        EXPECT_STREQ(q.level().name, c.level) << c.setting << " on " << c.driver << " at " << c.pixels;
        EXPECT_FLOAT_EQ(q.level().scene_scale, c.scale) << c.setting << " on " << c.driver << " at " << c.pixels;
        EXPECT_EQ(q.automatic(), c.automatic) << c.setting;
    }
}

// Down within half a second of missing, further the more the frames miss; a tenth of a
// window of hitches is no trend; the floor is half resolution with a coarse shadow.
TEST(Quality, StepsDownAtOnceAndAsFarAsTheFramesSay) {
    QualityGovernor q;
    q.choose("auto", kLlvmpipe, k720p);
    const std::size_t start = q.step();
    for (std::size_t i = 0; i < QualityGovernor::kDownWindow / 10; ++i) q.frame(40);
    EXPECT_FALSE(frames(q, 14)) << "three hitches in half a second";
    EXPECT_EQ(q.step(), start);
    EXPECT_TRUE(frames(q, 18.5));
    EXPECT_EQ(q.step(), start - 1) << "a little over: one step";

    QualityGovernor far;
    far.choose("auto", "a GPU", k720p);
    EXPECT_TRUE(frames(far, 45));
    EXPECT_LT(far.step() + 2, kAutoLadder.size()) << "three times the budget: several steps at once";
    frames(far, 45, 10);
    EXPECT_EQ(far.step(), 0u);
    EXPECT_STREQ(far.level().name, "lowest");
    EXPECT_FLOAT_EQ(far.level().scene_scale, 0.5f);
    EXPECT_FALSE(frames(far, 45)) << "the floor";

    QualityGovernor fixed;
    fixed.choose("high", kLlvmpipe, k720p);
    for (int i = 0; i < 600; ++i) EXPECT_FALSE(fixed.frame(50));
    for (int i = 0; i < 600; ++i) EXPECT_FALSE(fixed.frame(2));
    EXPECT_STREQ(fixed.level().name, "high");
}

// Back up one step after two seconds with room, only while the next step's predicted
// frame fits; a step that could not be held is tried again only after a longer wait.
TEST(Quality, ClimbsBackWhenTheLoadDrops) {
    QualityGovernor q;
    q.choose("auto", kLlvmpipe, k720p);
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
    q.choose("auto", kLlvmpipe, 640.0 * 360);
    EXPECT_FLOAT_EQ(q.level().scene_scale, 1.0f);
    EXPECT_TRUE(q.resize(k720p));
    EXPECT_FLOAT_EQ(q.level().scene_scale, 0.5f);
    EXPECT_FALSE(q.resize(720.0 * 1280));
    EXPECT_FLOAT_EQ(q.level().scene_scale, 0.5f);
    EXPECT_TRUE(q.resize(640.0 * 360));
    EXPECT_FLOAT_EQ(q.level().scene_scale, 1.0f);
}

TEST(Quality, SummaryNamesTheLevelAndResolution) {
    QualityGovernor q;
    q.choose("auto", kLlvmpipe, k720p);
    EXPECT_EQ(q.summary(), "low 56%");
    EXPECT_EQ(q.describe(), std::string("low 56% (auto, ") + kLlvmpipe + ")");
}

}  // namespace
}  // namespace qs::render
