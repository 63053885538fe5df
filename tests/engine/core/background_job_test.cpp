/*
 * Runs small counting jobs through BackgroundJob and checks when the pieces end: at the one that
 * returns false, at stop, and on destruction.
 */
#include "engine/core/background_job.h"

#include <gtest/gtest.h>

#include <atomic>

namespace qs {
namespace {

TEST(BackgroundJob, FinishRunsEveryPieceOnceAndStopRunsNoMore) {
    std::atomic<int> done{0};
    BackgroundJob job;
    job.start([&] { return ++done < 5; });
    job.finish();
    EXPECT_EQ(done.load(), 5);

    // A stopped job, pumped or finished again, runs nothing further.
    std::atomic<int> later{0};
    job.start([&] { return ++later < 1000000; });
    job.stop();
    // The count is read only after stop has returned; a piece still running then could move it on
    // and fail the comparison below.
    int seen = later.load();
    job.pump();
    job.finish();
    EXPECT_EQ(later.load(), seen);
    EXPECT_LT(seen, 1000000);
}

TEST(BackgroundJob, DestroyingARunningJobWaitsForThePieceUnderWay) {
    std::atomic<bool> inside{false};
    std::atomic<bool> overlapped{false};
    {
        BackgroundJob job;
        job.start([&] {
            // exchange returns the old value, so true here means two pieces ran at once.
            if (inside.exchange(true)) overlapped = true;
            inside = false;
            return true;  // never ends by itself
        });
        job.pump();
    }
    EXPECT_FALSE(inside.load()) << "no piece still runs once the job is gone";
    EXPECT_FALSE(overlapped.load());
}

}  // namespace
}  // namespace qs
