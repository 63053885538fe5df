#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/frame_pacer.h"

namespace qs {
namespace {

// After k display frames of 1/hz s, a 60 Hz game has played exactly floor(k * 60 / hz)
// frames, with never more than the display's share in one display frame, and the blend
// says where the display stands in between: over ten minutes, so drift would show.
TEST(FramePacer, PlaysTheGameFramesWallTimeCallsForAtEveryDisplayRate) {
    for (int hz : {30, 50, 60, 120, 144, 240}) {
        SCOPED_TRACE(hz);
        FramePacer pacer;
        long played = 0;
        const int most = static_cast<int>(std::ceil(60.0 / hz));
        for (long k = 1; k <= 600L * hz; ++k) {
            int n = pacer.advance(1.0 / hz);
            ASSERT_GE(n, most - 1);
            ASSERT_LE(n, most);
            played += n;
            const long whole = (k * 60) / hz;
            ASSERT_EQ(played, whole) << "after display frame " << k;
            ASSERT_NEAR(pacer.blend(), static_cast<double>(k * 60 - whole * hz) / hz, 1e-6);
        }
    }
}

TEST(FramePacer, AStallAddsAtMostAThirdOfASecond) {
    FramePacer pacer;
    EXPECT_EQ(pacer.advance(5.0), 20);
    EXPECT_EQ(pacer.advance(1.0 / 60), 1);
}

TEST(FramePacer, ABrokenClockPlaysNothing) {
    FramePacer pacer;
    EXPECT_EQ(pacer.advance(-0.5), 0);
    EXPECT_EQ(pacer.advance(std::nan("")), 0);
    EXPECT_EQ(pacer.blend(), 0);
    EXPECT_EQ(pacer.advance(1.0 / 60), 1);
}

TEST(FramePacer, KeepsTheGameFrameItIsGiven) {
    FramePacer pacer(0.02);
    int played = 0;
    for (int k = 0; k < 144; ++k) played += pacer.advance(1.0 / 144);
    EXPECT_EQ(played, 50);
}

}  // namespace
}  // namespace qs
