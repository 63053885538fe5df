#include "engine/core/background_work.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/world.h"
#include "tests/engine/core/work_gate.h"

namespace qs {
namespace {

using testing::WorkGate;

// Where results land decides what a run does next: on fixed frames, a task posted
// before a frame's hand-over comes back at the next one (never at the same, however
// quick), in the order posted, and the hand-over waits for a task not yet done.
TEST(BackgroundWork, OnFixedFramesAResultComesBackAtTheNextHandOverInOrder) {
    BackgroundWork work;
    ASSERT_TRUE(work.fixed_frames());
    auto a = work.post([] { return std::string("a"); });
    auto b = work.post([] {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        return 2;
    });
    work.finish();
    EXPECT_FALSE(a.ready());
    work.hand_over();
    EXPECT_FALSE(a.ready()) << "done already, but due at the next frame";
    EXPECT_FALSE(b.ready());
    auto c = work.post([] { return 3.5; });
    work.hand_over();
    ASSERT_TRUE(a.ready());
    ASSERT_TRUE(b.ready());
    EXPECT_FALSE(c.ready()) << "posted after the last hand-over";
    EXPECT_EQ(a.take(), "a");
    EXPECT_EQ(b.take(), 2);
    work.hand_over();  // waits for c
    ASSERT_TRUE(c.ready());
    EXPECT_EQ(c.take(), 3.5);
    EXPECT_EQ(work.outstanding(), 0u);
}

// As a window runs: a result comes at the first hand-over after it is done, and the
// frames go on meanwhile.
TEST(BackgroundWork, WithoutFixedFramesTheFramesGoOnUntilTheResultIsDone) {
    BackgroundWork work;
    work.set_fixed_frames(false);
    WorkGate gate;
    auto held = gate.hold(work);
    auto after = work.post([] { return 7; });
    for (int frame = 0; frame < 5; ++frame) {
        work.hand_over();
        EXPECT_FALSE(after.ready()) << frame;
    }
    gate.open();
    work.finish();
    work.hand_over();
    EXPECT_TRUE(held.ready());
    ASSERT_TRUE(after.ready());
    EXPECT_EQ(after.take(), 7);
}

// A task whose Pending is dropped before it begins never runs; the work going away
// waits for the task under way, drops the queued ones, and a Pending that outlives it
// stays safely unready.
TEST(BackgroundWork, AbandonedTasksDoNotRunAndGoingAwayWaitsForTheOneUnderWay) {
    std::atomic<int> ran{0};
    {
        BackgroundWork work;
        WorkGate gate;
        auto held = gate.hold(work);
        {
            auto dropped = work.post([&] { return ++ran; });
        }
        gate.open();
        work.finish();
        work.hand_over();
        work.hand_over();
        EXPECT_EQ(ran.load(), 0);
        EXPECT_EQ(work.outstanding(), 0u);
    }

    WorkGate gate;
    BackgroundWork::Pending<int> outliving;
    std::thread opener;
    {
        auto work = std::make_unique<BackgroundWork>();
        auto held = gate.hold(*work);
        outliving = work->post([&] { return ++ran; });
        while (!gate.entered()) std::this_thread::yield();
        opener = std::thread([&] {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            gate.open();
        });
        work.reset();
    }
    opener.join();
    EXPECT_EQ(ran.load(), 0) << "the queued task was dropped with the work";
    EXPECT_FALSE(outliving.ready());
}

// Every world has one, handing over once a frame before the routines resume.
TEST(BackgroundWork, AWorldHandsResultsOverInItsFrames) {
    World world;
    BackgroundWork& work = BackgroundWork::of(world);
    auto result = work.post([] { return 42; });
    world.frame(1.0 / 60);
    EXPECT_FALSE(result.ready());
    world.frame(1.0 / 60);
    ASSERT_TRUE(result.ready());
    EXPECT_EQ(result.take(), 42);
}

}  // namespace
}  // namespace qs
