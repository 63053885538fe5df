/*
 * Pins down when World makes its calls on components, along with handles, look-ups and transforms.
 * Recorder and RoutineMarker append a line to the shared g_events from their callbacks; a test
 * drives the world with chosen frame times and compares the list, so order and number of calls
 * both count. The fixture clears the list before each test, and some tests clear it again to drop
 * start-up events.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/world.h"

namespace qs {
namespace {

// Lives outside the fixture because the components have no link to the test, and so it also
// outlives the world that calls them.
std::vector<std::string> g_events;

class Recorder : public Component {
    QS_COMPONENT(Recorder)
public:
    // Read at the moment of each call. On an active object add_component already runs awake and
    // on_enable, so a label set afterwards shows from the next event on.
    std::string label = "r";
    void awake() override { g_events.push_back(label + ".created"); }
    void on_enable() override { g_events.push_back(label + ".enabled"); }
    void start() override { g_events.push_back(label + ".first"); }
    void update() override { g_events.push_back(label + ".update"); }
    void late_update() override { g_events.push_back(label + ".late"); }
    void fixed_update() override { g_events.push_back(label + ".fixed"); }
    void on_disable() override { g_events.push_back(label + ".disabled"); }
    void on_destroy() override { g_events.push_back(label + ".destroyed"); }
};

class RoutineMarker : public Component {
    QS_COMPONENT(RoutineMarker)
public:
    void start() override { start_routine(Loop()); }
    Routine Loop() {
        while (true) {
            // Hands control back until the next frame; without it the loop would never return. The
            // push comes after it, so a marker stands for a resumed frame.
            co_await next_frame();
            g_events.push_back("routine");
        }
    }
};

struct LifecycleTest : ::testing::Test {
    void SetUp() override { g_events.clear(); }
    World world;
};

TEST_F(LifecycleTest, ComponentCallsComeInLifecycleOrder) {
    GameObject& o = world.create_object("o");
    auto& r = o.add_component<Recorder>();
    EXPECT_EQ(g_events, (std::vector<std::string>{"r.created", "r.enabled"}));
    world.frame(1.0 / 60);  // no fixed step yet (1/60 < 0.02)
    world.frame(1.0 / 60);  // one fixed step
    // Disabling takes effect at once, so the later destruction adds "r.destroyed" without a second
    // "r.disabled". The third frame has gathered enough time for another fixed step (0.05 s in
    // total), but a disabled component gets none.
    r.set_enabled(false);
    world.destroy(o);
    world.frame(1.0 / 60);
    EXPECT_EQ(g_events, (std::vector<std::string>{"r.created", "r.enabled", "r.first", "r.update", "r.late", "r.fixed",
                                                  "r.update", "r.late", "r.disabled", "r.destroyed"}));
}

TEST_F(LifecycleTest, FrameOrderIsFixedThenFirstThenUpdateThenRoutinesThenLate) {
    GameObject& o = world.create_object("o");
    o.add_component<Recorder>();
    o.add_component<RoutineMarker>();
    // Gets the first-frame calls and the start of the routine out of the way before the list is
    // cleared.
    world.frame(0.02);
    g_events.clear();
    world.frame(0.02);  // one fixed step
    EXPECT_EQ(g_events, (std::vector<std::string>{"r.fixed", "r.update", "routine", "r.late"}));
}

TEST_F(LifecycleTest, InactiveObjectIsCreatedOnFirstActivationOnly) {
    auto detached = world.create_detached("o");
    // Must come before add_component: on an active object in the world the component would be
    // created immediately.
    detached->set_active(false);
    detached->add_component<Recorder>();
    // Ownership passes to the world here, so the object is reached through the returned reference
    // from now on.
    GameObject& o = world.place(std::move(detached), nullptr);
    EXPECT_TRUE(g_events.empty());
    o.set_active(true);
    o.set_active(false);
    o.set_active(true);
    EXPECT_EQ(g_events, (std::vector<std::string>{"r.created", "r.enabled", "r.disabled", "r.enabled"}));
}

TEST_F(LifecycleTest, DisabledComponentIsCreatedButNeitherEnabledNorStarted) {
    auto detached = world.create_detached("o");
    // The reference stays good after the object is placed, and is used again below.
    auto& r = detached->add_component<Recorder>();
    r.set_enabled(false);
    world.place(std::move(detached), nullptr);
    world.frame(1.0 / 60);
    EXPECT_EQ(g_events, (std::vector<std::string>{"r.created"}));
    // Enabling calls on_enable right away, while start waits for the next frame and runs just
    // before the first update.
    r.set_enabled(true);
    world.frame(1.0 / 60);
    EXPECT_EQ(g_events, (std::vector<std::string>{"r.created", "r.enabled", "r.first", "r.update", "r.late"}));
}

TEST_F(LifecycleTest, DeactivatingAParentDisablesChildren) {
    GameObject& parent = world.create_object("p");
    GameObject& child = world.create_object("c", &parent);
    child.add_component<Recorder>().label = "c";
    parent.set_active(false);
    EXPECT_FALSE(child.active_in_hierarchy());
    // The child's own flag is untouched; only the combined state follows the parent.
    EXPECT_TRUE(child.active_self());
    EXPECT_EQ(g_events.back(), "c.disabled");
}

TEST_F(LifecycleTest, HandlesKnowTheirTargetWasDestroyed) {
    GameObject& o = world.create_object("o");
    Ref<GameObject> ref = o;
    Ref<Recorder> cref = o.add_component<Recorder>();
    world.destroy(o);
    EXPECT_TRUE(ref.alive());  // destruction happens at the end of the frame
    world.frame(1.0 / 60);
    EXPECT_FALSE(ref.alive());
    EXPECT_FALSE(cref.alive());
    EXPECT_TRUE(ref == nullptr);
    // A new object reusing the slot is not reached through the old handle.
    GameObject& other = world.create_object("other");
    EXPECT_EQ(ref.get(), nullptr);
    EXPECT_NE(Ref<GameObject>(other).get(), nullptr);
}

TEST_F(LifecycleTest, TimeScaleZeroRunsNoFixedSteps) {
    world.create_object("o").add_component<Recorder>();
    world.set_time_scale(0);
    // Ten frames make about 0.167 s, enough for eight fixed steps of 0.02 s at normal speed. With
    // scale 0 none run, yet update still comes once a frame.
    for (int i = 0; i < 10; ++i) world.frame(1.0 / 60);
    EXPECT_EQ(std::count(g_events.begin(), g_events.end(), "r.fixed"), 0);
    EXPECT_EQ(std::count(g_events.begin(), g_events.end(), "r.update"), 10);
}

TEST_F(LifecycleTest, FrameTimeIsClampedToAThirdOfASecond) {
    world.frame(5.0);
    EXPECT_NEAR(world.time(), 1.0 / 3.0, 1e-9);
}

TEST_F(LifecycleTest, LookUpsFindActiveObjectsInLoadOrder) {
    GameObject& a = world.create_object("a");
    a.set_tag("Player");
    GameObject& b = world.create_object("b");
    b.set_tag("Player");
    a.add_component<Recorder>().label = "first";
    b.add_component<Recorder>().label = "second";
    EXPECT_EQ(world.find_with_tag("Player"), &a);
    EXPECT_EQ(world.find_component<Recorder>()->label, "first");
    // Look-ups skip the inactive object at once, with no frame in between.
    a.set_active(false);
    EXPECT_EQ(world.find_with_tag("Player"), &b);
    EXPECT_EQ(world.find_component<Recorder>()->label, "second");
}

TEST_F(LifecycleTest, TransformsComposeThroughParents) {
    GameObject& p = world.create_object("p");
    p.set_position({10, 0, 0});
    p.set_euler_angles({0, 90, 0});
    GameObject& c = world.create_object("c", &p);
    // The parent's quarter turn about y carries local +z onto world +x, so the child lands at x =
    // 10 + 1 = 11 and z = 0.
    c.set_local_position({0, 0, 1});
    Vec3 w = c.position();
    EXPECT_NEAR(w.x, 11, 1e-5);
    EXPECT_NEAR(w.z, 0, 1e-5);
    // Sets a world position under a moved and turned parent, so reading it back tests the
    // conversion both ways.
    c.set_position({5, 2, 5});
    EXPECT_NEAR(c.position().x, 5, 1e-4);
    EXPECT_NEAR(c.position().y, 2, 1e-4);
    EXPECT_NEAR(c.position().z, 5, 1e-4);
    // The child was never turned itself; the 90 degrees come from its parent.
    EXPECT_NEAR(c.euler_angles().y, 90, 1e-3);
}

}  // namespace
}  // namespace qs
