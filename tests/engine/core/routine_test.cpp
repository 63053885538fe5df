/*
 * Drives routines, delayed calls and delayed destruction through a world frame by frame, and
 * compares the frame numbers on which things happen. The components record world frame counts as
 * they run, and the tests start them, advance the world by fixed steps and read the records back.
 * Timing is checked as a difference between two frame counts, so it doesn't depend on where the
 * counter began. The later tests queue their delays from inside an update, where the count starts
 * from the frame in progress.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/log.h"
#include "engine/core/world.h"

namespace qs {
namespace {

class Stepper : public Component {
    QS_COMPONENT(Stepper)
public:
    std::vector<std::int64_t> steps;  // frame of each step
    bool flag = false;

    void messages(Messages& m) override { m.routine("Named", [this] { return Seconds(0.1); }); }

    // Leaves one entry when it starts and another when its wait is over, so the size of steps
    // tells how far it got: 1 is still waiting, 2 is finished.
    Routine Seconds(double s) {
        steps.push_back(world().frame_count());
        co_await wait(s);
        steps.push_back(world().frame_count());
    }
    Routine Until() {
        co_await wait_until([this] { return flag; });
        steps.push_back(world().frame_count());
    }
    Routine Parent() {
        co_await Seconds(0.05);
        steps.push_back(-world().frame_count());  // negated: the parent's mark
    }
};

// The world must be declared before s, because members are initialised in order and s is made
// inside that world.
struct RoutineTest : ::testing::Test {
    World world;
    Stepper& s = world.create_object("o").add_component<Stepper>();
    void frames(int n) {
        for (int i = 0; i < n; ++i) world.frame(0.02);
    }
};

TEST_F(RoutineTest, FirstStepRunsWhenStarted) {
    s.start_routine(s.Seconds(1));
    EXPECT_EQ(s.steps.size(), 1u);
}

TEST_F(RoutineTest, WaitsLastTheirFramesExactly) {
    struct Case {
        double seconds;
        int frames;  // frames of 0.02 s until the second step
    } cases[] = {{0, 1}, {0.02, 1}, {0.1, 5}, {1.1, 55}};
    for (const auto& c : cases) {
        s.steps.clear();
        // The first step runs inside this call, so the count read on the next line is still the
        // frame the wait began in. A wait of 0 takes one frame, and 1.1 s takes 1.1 / 0.02 = 55.
        s.start_routine(s.Seconds(c.seconds));
        std::int64_t began = world.frame_count();
        // Two spare frames let a late second step show up as a wrong difference instead of a
        // missing entry.
        frames(c.frames + 2);
        ASSERT_EQ(s.steps.size(), 2u) << c.seconds;
        EXPECT_EQ(s.steps[1] - began, c.frames) << c.seconds;
    }
}

TEST_F(RoutineTest, NothingAdvancesAtTimeScaleZero) {
    s.start_routine(s.Seconds(0.1));
    s.start_routine(s.Seconds(0));
    world.set_time_scale(0);
    // Both routines have made their first step, and even the wait of 0 s must not end while time
    // stands still.
    frames(50);
    EXPECT_EQ(s.steps.size(), 2u);
    world.set_time_scale(1);
    // Five frames of 0.02 s cover the 0.1 s wait, with one to spare.
    frames(6);
    EXPECT_EQ(s.steps.size(), 4u);
}

TEST_F(RoutineTest, ConditionIsTestedOncePerFrame) {
    s.start_routine(s.Until());
    frames(3);
    EXPECT_TRUE(s.steps.empty());
    s.flag = true;
    frames(1);
    EXPECT_EQ(s.steps.size(), 1u);
}

TEST_F(RoutineTest, RoutinesStopWithTheirObjectButNotWithTheComponent) {
    s.start_routine(s.Seconds(0.1));
    s.set_enabled(false);
    frames(6);
    EXPECT_EQ(s.steps.size(), 2u) << "disabling the component does not stop its routines";

    s.steps.clear();
    s.set_enabled(true);
    s.start_routine(s.Seconds(0.1));
    s.object().set_active(false);
    // Switching the object back on must not revive the routine: ten frames are twice what its wait
    // needs, yet only the first step stays recorded.
    s.object().set_active(true);
    frames(10);
    EXPECT_EQ(s.steps.size(), 1u) << "deactivating the object stops them";
    EXPECT_EQ(world.routines().count(), 0u);
}

TEST_F(RoutineTest, StartingOnAnInactiveObjectStartsNothingAndWarns) {
    LogCapture log;
    s.object().set_active(false);
    // Calling Seconds only makes the routine; its body waits for start_routine to run it. That is
    // why steps stays empty when the start is refused.
    EXPECT_FALSE(s.start_routine(s.Seconds(0.1)));
    EXPECT_TRUE(s.steps.empty());
    ASSERT_FALSE(log.lines().empty());
    EXPECT_EQ(log.lines().back().level, LogLevel::warning);
}

TEST_F(RoutineTest, ChildRoutineFinishesBeforeItsParentGoesOnInTheSameFrame) {
    s.start_routine(s.Parent());
    frames(5);
    // The three entries are the child's start, the child's end and the parent's negated mark.
    // Equal frame numbers in the last two mean the parent lost no frame in going on.
    ASSERT_EQ(s.steps.size(), 3u);
    EXPECT_LT(s.steps[2], 0) << "the parent went on after the child";
    EXPECT_EQ(-s.steps[2], s.steps[1]) << "and in the frame the child finished";
}

TEST_F(RoutineTest, RoutinesStartByNameAndStopByName) {
    s.start_routine("Named");
    EXPECT_EQ(s.steps.size(), 1u);
    s.stop_routine("Named");
    frames(10);
    EXPECT_EQ(s.steps.size(), 1u);
}

TEST_F(RoutineTest, DestroyedObjectTakesItsRoutinesWithIt) {
    // A wait of 5 s would need 250 frames, so after a single frame the routine can't have ended by
    // itself.
    s.start_routine(s.Seconds(5));
    world.destroy(s.object());
    frames(1);
    EXPECT_EQ(world.routines().count(), 0u);
}

class Caller : public Component {
    QS_COMPONENT(Caller)
public:
    int calls = 0;
    void messages(Messages& m) override { m.method("Ping", [this] { ++calls; }); }
};

TEST_F(RoutineTest, DelayedCallsFireUnlessTheObjectWasDestroyed) {
    auto& a = world.create_object("a").add_component<Caller>();
    auto& b = world.create_object("b").add_component<Caller>();
    a.invoke("Ping", 0.1f);
    b.invoke("Ping", 0.1f);
    world.destroy(b.object());
    // Four frames make 0.08 s, short of the delay; the fifth reaches 0.1 s.
    frames(4);
    EXPECT_EQ(a.calls, 0);
    frames(1);
    EXPECT_EQ(a.calls, 1);
}

// Calls queued from a frame update (as the game's components queue them) count from
// the next frame, so a delay lands on the frame its seconds fall on.
class UpdateCaller : public Component {
    QS_COMPONENT(UpdateCaller)
public:
    double delay = 0;
    std::int64_t queued = -1, fired = -1;
    void messages(Messages& m) override { m.method("Ping", [this] { fired = world().frame_count(); }); }
    void update() override {
        // The call is queued in the first update only; -1 stands for not yet.
        if (queued >= 0) return;
        queued = world().frame_count();
        invoke("Ping", static_cast<float>(delay));
    }
};

TEST_F(RoutineTest, DelayedCallsQueuedInAFrameLandOnTheirFrame) {
    struct Case {
        double delay;
        int frames;  // frames of 1/60 s from the queuing frame to the call
    } cases[] = {{1.0 / 60, 1}, {0.1, 6}, {0.8, 48}, {1.1, 66}};
    for (const auto& c : cases) {
        auto& u = world.create_object("u").add_component<UpdateCaller>();
        u.delay = c.delay;
        // The extra frames leave room for the one that queues the call and for a late call to be
        // noticed.
        for (int i = 0; i < c.frames + 3; ++i) world.frame(1.0 / 60);
        EXPECT_EQ(u.fired - u.queued, c.frames) << c.delay;
        world.destroy(u.object());
        world.frame(1.0 / 60);
    }
}

// A destruction asked for with a delay from a frame update lands on its frame too.
class UpdateDestroyer : public Component {
    QS_COMPONENT(UpdateDestroyer)
public:
    std::int64_t asked = -1;
    void update() override {
        if (asked >= 0) return;
        asked = world().frame_count();
        world().destroy(object(), 0.5f);
    }
};

TEST_F(RoutineTest, DelayedDestructionsAskedInAFrameLandOnTheirFrame) {
    auto& u = world.create_object("d").add_component<UpdateDestroyer>();
    Ref<GameObject> o = u.object();
    std::int64_t asked = -1, gone = -1;
    // The Ref tests false once the object is gone, so the component is read only while it lives.
    // The limit of 40 ends the loop if the object never goes; at 60 frames a second, 0.5 s is 30
    // frames.
    for (int i = 0; i < 40 && gone < 0; ++i) {
        world.frame(1.0 / 60);
        if (o) asked = o->get_component<UpdateDestroyer>()->asked;
        else gone = world.frame_count();
    }
    EXPECT_EQ(gone - asked, 30);
}

// Each wait of 0 s ends in the frame that follows its start, so no coroutine frame may still be in
// use after the last round.
TEST_F(RoutineTest, StartingARoutineEveryFrameReusesPooledFrames) {
    for (int i = 0; i < 100; ++i) {
        s.start_routine(s.Seconds(0));
        frames(1);
    }
    EXPECT_EQ(routine_pool::live_frames(), 0u);
}

}  // namespace
}  // namespace qs
