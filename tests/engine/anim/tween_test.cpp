/*
 * Moves objects with the one-call tween_local_y and with the TweenAnimation component, and
 * compares positions and scales with values worked out by hand. Both advance through World::frame,
 * so elapsed time is the number of frames times dt; sample is the exception and takes a time
 * directly. The component tests share Shaker, which animates x from 0 to 1 in one second, so with
 * a linear curve x equals the seconds played.
 */
#include <gtest/gtest.h>

#include "engine/anim/tween_animation.h"
#include "engine/anim/tween_runner.h"
#include "engine/core/scene_file.h"
#include "engine/core/world.h"

namespace qs {
namespace {

void frames(World& w, int n, double dt = 0.1) {
    for (int i = 0; i < n; ++i) w.frame(dt);
}

TEST(TweenLocalY, ReachesItsValueAtItsDurationWithEveryCurve) {
    for (Ease curve : {Ease::linear, Ease::in_quad, Ease::out_quad, Ease::in_out_sine, Ease::out_back}) {
        World world;
        GameObject& button = world.create_object("button");
        button.set_local_position({2, 0.1f, 3});
        bool done = false;
        TweenId id = tween_local_y(button, 0.22f, 0.5f, curve, [&] { done = true; });
        frames(world, 4);
        // Checked at 0.4 of 0.5 seconds. It asks for a different value, not a smaller one, because
        // out_back overshoots its target before it settles.
        EXPECT_NE(button.local_position().y, 0.22f) << static_cast<int>(curve);
        EXPECT_FALSE(done);
        EXPECT_TRUE(tween_running(id));
        frames(world, 1);
        EXPECT_FLOAT_EQ(button.local_position().y, 0.22f) << static_cast<int>(curve);
        EXPECT_EQ(button.local_position().x, 2) << "only the height moves";
        EXPECT_EQ(button.local_position().z, 3);
        EXPECT_TRUE(done);
        EXPECT_FALSE(tween_running(id));
    }
}

TEST(TweenLocalY, LinearIsHalfwayAtHalfTimeAndHoldsWhilePaused) {
    World world;
    GameObject& door = world.create_object("door");
    // With no curve given the motion is linear. Five frames of 0.15 make 0.75 of 1.5 seconds, so
    // the door is halfway to -3.
    tween_local_y(door, -3, 1.5f);
    frames(world, 5, 0.15);
    EXPECT_NEAR(door.local_position().y, -1.5f, 1e-5);
    world.set_time_scale(0);
    // Three seconds of frames, more than the tween has left, so it would reach -3 if the pause did
    // not hold it.
    frames(world, 30);
    EXPECT_NEAR(door.local_position().y, -1.5f, 1e-5);
}

TEST(TweenLocalY, ANewTweenTakesOverFromWhereTheObjectStands) {
    World world;
    GameObject& button = world.create_object("button");
    button.set_local_position({0, 0.1f, 0});
    TweenId up = tween_local_y(button, 0.3f, 1.0f);
    frames(world, 5);  // halfway: 0.2
    TweenId down = tween_local_y(button, 0.1f, 1.0f);
    // Starting a second tween on the same object ends the first at once, before a frame runs;
    // otherwise both would write the height.
    EXPECT_FALSE(tween_running(up));
    frames(world, 5);
    // Halfway from 0.2, where the object stood, to 0.1. Starting from the old target 0.3 would
    // give 0.2 here.
    EXPECT_NEAR(button.local_position().y, 0.15f, 1e-5);
    frames(world, 5);
    EXPECT_NEAR(button.local_position().y, 0.1f, 1e-6);
    EXPECT_FALSE(tween_running(down));
}

TEST(TweenLocalY, ZeroDurationJumpsAtOnce) {
    World world;
    GameObject& o = world.create_object("o");
    // No frame follows: the value must be in place when the call returns.
    tween_local_y(o, 5, 0);
    EXPECT_EQ(o.local_position().y, 5);
}

struct Shaker {
    World world;
    GameObject& cam = world.create_object("cam");
    TweenAnimation& tween = cam.add_component<TweenAnimation>();
    // The settings are written after the component is added but before the first frame, which is
    // early enough for play_on_start to take effect.
    Shaker(TweenAnimation::Loop loop, int cycles, bool play_on_start) {
        tween.from = {0, 0, 0};
        tween.to = {1, 0, 0};
        tween.duration = 1;
        tween.loop = loop;
        tween.cycles = cycles;
        tween.play_on_start = play_on_start;
    }
    float x() const { return cam.local_position().x; }
};

TEST(TweenAnimation, SamplesAlongItsLoopKind) {
    using L = TweenAnimation::Loop;
    // The time includes the delay: 0.75 with a delay of 0.5 samples at 0.25, and 0.4 is still
    // before the start, so it gives from. A ping-pong cycle is out and back, two seconds here, so
    // 1.25 is a quarter of the way home, 0.75, and one cycle has ended at 0 by 2.5. A loop with a
    // cycle limit rests at its end value.
    struct Case {
        L loop;
        int cycles;
        float delay;
        double at;
        float x;
    } cases[] = {
        {L::once, 0, 0, 0.25, 0.25f}, {L::once, 0, 0, 1.0, 1.0f},     {L::once, 0, 0, 3.0, 1.0f},
        {L::loop, 0, 0, 1.25, 0.25f}, {L::loop, 2, 0, 5.0, 1.0f},     {L::ping_pong, 0, 0, 1.25, 0.75f},
        {L::ping_pong, 1, 0, 2.5, 0}, {L::ping_pong, 0, 0.5f, 0.75, 0.25f}, {L::once, 0, 0.5f, 0.4, 0},
    };
    for (const Case& c : cases) {
        Shaker s(c.loop, c.cycles, false);
        s.tween.delay = c.delay;
        EXPECT_NEAR(s.tween.sample(c.at).x, c.x, 1e-5) << static_cast<int>(c.loop) << " at " << c.at;
    }
}

TEST(TweenAnimation, PlaysOnStartOnlyWhenAskedAndStopsWhenDone) {
    Shaker idle(TweenAnimation::Loop::once, 0, false);
    frames(idle.world, 5);
    EXPECT_EQ(idle.x(), 0);
    EXPECT_FALSE(idle.tween.is_playing());

    Shaker auto_play(TweenAnimation::Loop::once, 0, true);
    frames(auto_play.world, 5);
    EXPECT_NEAR(auto_play.x(), 0.5f, 1e-5);
    frames(auto_play.world, 5);
    EXPECT_FLOAT_EQ(auto_play.x(), 1);
    EXPECT_FALSE(auto_play.tween.is_playing());
    EXPECT_TRUE(auto_play.tween.finished());
}

TEST(TweenAnimation, PauseHoldsPlayResumesRestartBeginsAgain) {
    Shaker s(TweenAnimation::Loop::once, 0, false);
    // Runs one frame without playing, so the times below count from play and not from the start of
    // the world.
    s.world.frame(0.1);
    s.tween.play();
    frames(s.world, 3);
    EXPECT_NEAR(s.x(), 0.3f, 1e-5);
    s.tween.pause();
    frames(s.world, 10);
    EXPECT_NEAR(s.x(), 0.3f, 1e-5);
    EXPECT_FALSE(s.tween.is_playing());
    // Resumes from 0.3, so two frames give 0.5; the ten paused frames are not made up.
    s.tween.play();
    frames(s.world, 2);
    EXPECT_NEAR(s.x(), 0.5f, 1e-5);
    s.tween.restart();
    EXPECT_EQ(s.x(), 0) << "restart shows the beginning at once";
    frames(s.world, 2);
    EXPECT_NEAR(s.x(), 0.2f, 1e-5);
    // Runs from 0.2 past the one-second end, so the next play meets a finished tween and begins at
    // 0 again.
    frames(s.world, 10);
    ASSERT_TRUE(s.tween.finished());
    s.tween.play();
    frames(s.world, 1);
    EXPECT_NEAR(s.x(), 0.1f, 1e-5) << "playing a finished tween plays it again";
}

TEST(TweenAnimation, SetUpInASceneAndDrivenByName) {
    World world;
    const char* text = R"(
object Cam {
    position = (0, 13, 0)
    TweenAnimation { property = "local_scale" from = (1, 1, 1) to = (2, 2, 2) duration = 0.5
                     curve = "in_out_sine" loop = "ping_pong" cycles = 1 play_on_start = false }
}
)";
    world.add_scene({"S", 0, "", [&](World& w, Scene& s) { return load_scene_text(w, s, text, "s.scene"); }});
    ASSERT_TRUE(world.open_scene_now("S"));
    GameObject* cam = world.find("Cam");
    auto* t = cam->get_component<TweenAnimation>();
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->property, TweenAnimation::Property::local_scale);
    EXPECT_EQ(t->curve, Ease::in_out_sine);
    EXPECT_TRUE(t->call("restart"));
    // The duration covers one direction: 0.5 seconds up to 2, then another 0.5 back to 1, which
    // completes the single cycle and stops it.
    frames(world, 5);
    EXPECT_NEAR(cam->local_scale().x, 2, 1e-5);
    frames(world, 5);
    EXPECT_NEAR(cam->local_scale().x, 1, 1e-5);
    EXPECT_FALSE(t->is_playing());
    // The position comes from the scene text and must stay, since the tween writes only the
    // property it was given.
    EXPECT_EQ(cam->local_position().y, 13);
}

}  // namespace
}  // namespace qs
