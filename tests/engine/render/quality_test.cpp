#include <gtest/gtest.h>

#include <string>

#include "engine/render/quality.h"

namespace qs::render {
namespace {

TEST(Quality, TheSettingOrTheDriverChoosesTheStart) {
    struct Case {
        const char* setting;
        const char* driver;
        bool known;
        const char* level;
        bool automatic;
    } cases[] = {
        {"auto", "4.5 (Core Profile) Mesa 22.3.6 | llvmpipe (LLVM 15.0.6, 256 bits)", true, "low", true},
        {"", "OpenGL ES 3.2 | SwiftShader Device", true, "low", true},
        {"auto", "4.6.0 NVIDIA 535.54 | NVIDIA GeForce RTX 3060", true, "high", true},
        {"medium", "4.5 Mesa | llvmpipe", true, "medium", false},
        {"high", "4.5 Mesa | llvmpipe", true, "high", false},
        {"ultra", "4.5 Mesa | llvmpipe", false, "low", true},
    };
    for (const auto& c : cases) {
        QualityGovernor q;
        EXPECT_EQ(q.choose(c.setting, c.driver), c.known) << c.setting;
        EXPECT_STREQ(q.level().name, c.level) << c.setting << " on " << c.driver;
        EXPECT_EQ(q.automatic(), c.automatic) << c.setting;
    }
}

// Auto steps down once more than a tenth of a second's frames miss 60 per second, one
// level at a time, and never up; a level that was set stays whatever the frames do.
TEST(Quality, AutoStepsDownWhileFramesMissTheBudget) {
    QualityGovernor q;
    q.choose("auto", "a GPU");
    auto second = [&](double ms) {
        bool changed = false;
        for (std::size_t i = 0; i < QualityGovernor::kWindow; ++i) changed = q.frame(ms) || changed;
        return changed;
    };
    EXPECT_FALSE(second(16.7));  // vsync's pace is on budget
    EXPECT_STREQ(q.level().name, "high");
    for (std::size_t i = 0; i < QualityGovernor::kWindow / 10; ++i) q.frame(40);
    EXPECT_FALSE(second(10)) << "a tenth of a second of hitches is not a trend";
    EXPECT_STREQ(q.level().name, "high");
    EXPECT_TRUE(second(25));
    EXPECT_STREQ(q.level().name, "medium");
    EXPECT_FALSE(second(8));
    EXPECT_STREQ(q.level().name, "medium") << "never back up by itself";
    EXPECT_TRUE(second(30));
    EXPECT_STREQ(q.level().name, "low");
    EXPECT_TRUE(second(30));
    EXPECT_STREQ(q.level().name, "lowest");
    EXPECT_FALSE(second(30)) << "the floor";

    QualityGovernor fixed;
    fixed.choose("high", "llvmpipe");
    for (int i = 0; i < 600; ++i) EXPECT_FALSE(fixed.frame(50));
    EXPECT_STREQ(fixed.level().name, "high");
}

}  // namespace
}  // namespace qs::render
