/*
 * Drives physics through game objects and their components, and checks what scripts on those
 * objects get to hear. Two helpers build an object detached, give it its collider and a listener,
 * and then place it in a World. Each call to World::frame with 0.02 s advances the simulation by a
 * fixed step unless the time scale is 0, and the listener logs the callbacks as text. The tests
 * then count log entries by their first words. The last test runs no frame and asks the scene
 * directly with ray casts.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/world.h"
#include "engine/physics/physics_components.h"

namespace qs {
namespace {

// Records the callbacks its object hears, with the fixed step they came in.
class Listener : public Component {
    QS_COMPONENT(Listener)
public:
    // Entries in the order the callbacks came, such as "enter ball @18". It is not cleared, so
    // counts add up over a whole test.
    std::vector<std::string> heard;
    void on_trigger_enter(Collider& o) override { note("enter", o); }
    void on_trigger_stay(Collider& o) override { note("stay", o); }
    void on_trigger_exit(Collider& o) override { note("exit", o); }
    void on_collision_enter(Collider& o) override { note("start", o); }
    void on_collision_exit(Collider& o) override { note("stop", o); }
    // The fixed step number goes last so that count() can match on kind and name without knowing
    // the step.
    void note(const char* what, Collider& other) {
        heard.push_back(std::string(what) + " " + other.object().name() + " @" +
                        std::to_string(PhysicsSystem::of(world()).steps()));
    }
    // Searching backwards from position 0 can only match at the very start, so this is a prefix
    // test. "exit" counts exits of any object, "exit ball" only those whose name begins with
    // "ball".
    int count(const std::string& prefix) const {
        int n = 0;
        for (const auto& h : heard) n += h.rfind(prefix, 0) == 0;
        return n;
    }
};

// The object gets its position and components before it is placed, so it enters the world
// complete. The world takes over ownership, and the reference returned is to the placed object.
GameObject& body_at(World& world, const char* name, Vec3 at, bool gravity = false) {
    auto d = world.create_detached(name);
    d->set_position(at);
    auto& rb = d->add_component<Rigidbody>();
    rb.useGravity = gravity;
    d->add_component<SphereCollider>().radius = 0.25f;
    d->add_component<Listener>();
    return world.place(std::move(d), nullptr);
}

// A 2 m trigger box at the origin that records what it hears.
Listener& volume_at_origin(World& world) {
    auto d = world.create_detached("volume");
    auto& box = d->add_component<BoxCollider>();
    box.size = {2, 2, 2};
    box.isTrigger = true;
    // Taken before the object is handed over; callers go on using it, so placing must keep the
    // same component. The volume has no Rigidbody and therefore stays put.
    auto& l = d->add_component<Listener>();
    world.place(std::move(d), nullptr);
    return l;
}

// The ball's edge reaches the volume when its centre is at x = -1.25, after 1.75 m or about 18
// frames, and leaves it at 1.25, after about 43. 80 frames cover the whole passage. Both objects
// must hear about each other.
TEST(PhysicsComponents, TriggerEnterStayExitInTheirSteps) {
    World world;
    Listener& vl = volume_at_origin(world);
    GameObject& ball = body_at(world, "ball", {-3, 0, 0});
    auto& bl = *ball.get_component<Listener>();
    ball.get_component<Rigidbody>()->set_velocity({5, 0, 0});  // 0.1 m a step
    for (int i = 0; i < 80; ++i) world.frame(0.02);
    EXPECT_EQ(vl.count("enter ball"), 1);
    EXPECT_EQ(bl.count("enter volume"), 1);
    EXPECT_EQ(vl.count("exit ball"), 1);
    EXPECT_GT(vl.count("stay ball"), 10);
    // Stay comes every step between enter and exit.
    ASSERT_FALSE(vl.heard.empty());
    EXPECT_EQ(vl.heard.front().rfind("enter", 0), 0u);
    EXPECT_EQ(vl.heard.back().rfind("exit", 0), 0u);
}

// The ball starts inside the volume, so the only thing holding back the enter is the stopped
// clock. Switching the object off ends the overlap without an exit, and the final count is 2
// because the first enter is still in the log.
TEST(PhysicsComponents, NothingHappensAtTimeScaleZeroAndDeactivationLeavesSilently) {
    World world;
    Listener& vl = volume_at_origin(world);
    world.set_time_scale(0);
    GameObject& ball = body_at(world, "ball", {0, 0, 0});
    for (int i = 0; i < 20; ++i) world.frame(0.02);
    EXPECT_TRUE(vl.heard.empty());
    world.set_time_scale(1);
    world.frame(0.02);
    EXPECT_EQ(vl.count("enter ball"), 1);
    ball.set_active(false);
    for (int i = 0; i < 5; ++i) world.frame(0.02);
    EXPECT_EQ(vl.count("exit"), 0);
    // Activated again inside the volume: it enters at the next step.
    ball.set_active(true);
    world.frame(0.02);
    EXPECT_EQ(vl.count("enter ball"), 2);
}

// The spheres start with a gap of 0.5 m that closes by 0.04 m a frame, so they meet after about 13
// of the 30 frames. The stop shows that the hit passed motion on to b.
TEST(PhysicsComponents, SolidBodiesStartAndStopTouching) {
    World world;
    GameObject& a = body_at(world, "a", {0, 0, 0});
    GameObject& b = body_at(world, "b", {1, 0, 0});
    a.get_component<Rigidbody>()->set_velocity({2, 0, 0});
    for (int i = 0; i < 30; ++i) world.frame(0.02);
    EXPECT_GE(a.get_component<Listener>()->count("start b"), 1);
    EXPECT_GE(b.get_component<Listener>()->count("start a"), 1);
    EXPECT_GE(a.get_component<Listener>()->count("stop b"), 1);
}

// Unfrozen, the ball would fall well over a metre in these 0.6 s.
TEST(PhysicsComponents, TeleportMovesTheBodyAndFrozenHeightHolds) {
    World world;
    GameObject& ball = body_at(world, "ball", {0, 5, 0}, true);
    auto& rb = *ball.get_component<Rigidbody>();
    rb.set_constraints(physics::Constraints::freeze_position_y);
    for (int i = 0; i < 30; ++i) world.frame(0.02);
    EXPECT_NEAR(ball.position().y, 5, 1e-3);
    rb.release_constraints();
    // Moved through the object, not the body: the next frame must carry the new place over to
    // physics instead of writing the old one back. Gravity acts in that same frame, so y is
    // already below 2.
    ball.set_position({10, 2, 0});
    world.frame(0.02);
    EXPECT_NEAR(ball.position().x, 10, 1e-3);
    EXPECT_LT(ball.position().y, 2);
}

TEST(PhysicsComponents, RaycastFindsTheNearestColliderOutsideTheIgnoredLayer) {
    World world;
    auto near = world.create_detached("near");
    near->set_position({0, 0, 3});
    near->set_layer(2);
    near->add_component<BoxCollider>();
    world.place(std::move(near), nullptr);
    auto far = world.create_detached("far");
    far->set_position({0, 0, 6});
    far->add_component<BoxCollider>();
    world.place(std::move(far), nullptr);
    // With the default mask the box on layer 2 is passed over although it is closer. With all
    // layers accepted the hit is at 3 - 0.5 = 2.5 m.
    auto hit = raycast(world, {0, 0, 0}, {0, 0, 1});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider->object().name(), "far");
    auto all = raycast(world, {0, 0, 0}, {0, 0, 1}, 100, physics::kAllLayers);
    ASSERT_TRUE(all);
    EXPECT_EQ(all->collider->object().name(), "near");
    EXPECT_NEAR(all->distance, 2.5f, 1e-3);
}

}  // namespace
}  // namespace qs
