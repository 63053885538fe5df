#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/core/scene_file.h"
#include "engine/core/world.h"
#include "game/puzzles/Move_AtoB_then_BtoA.h"
#include "game/puzzles/RotateFromAtoB_ThenBtoA.h"
#include "game/puzzles/RotateHurdles.h"
#include "game/register.h"

namespace qs::game {
namespace {

// A bare world holding one scene written in the test.
struct Stage {
    World world;
    explicit Stage(const std::string& text) {
        Log::set_echo(false);
        register_game_components();
        world.add_scene({"S", 0, "", [text](World& w, Scene& s) { return load_scene_text(w, s, text, "s.scene"); }});
        EXPECT_TRUE(world.open_scene_now("S"));
    }
    void run(double seconds, double dt) {
        for (int i = 0; i < static_cast<int>(seconds / dt + 0.5); ++i) world.frame(dt);
    }
};

void expect_near(Vec3 a, Vec3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
}

TEST(Mover, OneLegASecondRestingOnEachEndAndTheEndsSwap) {
    Stage s("object M { Move_AtoB_then_BtoA { } }");
    GameObject& m = *s.world.find("M");
    auto& mover = *m.get_component<Move_AtoB_then_BtoA>();
    const double dt = 0.125;  // exact in binary, so a leg ends exactly on a frame
    s.run(0.5, dt);
    expect_near(m.local_position(), {0, 0, 0});
    s.run(0.5, dt);
    expect_near(m.local_position(), {2, 0, 0});
    EXPECT_EQ(mover.t, 0);
    EXPECT_EQ(mover.pointA, (Vec3{2, 0, 0}));
    EXPECT_EQ(mover.pointB, (Vec3{-2, 0, 0}));
    s.run(1, dt);
    expect_near(m.local_position(), {-2, 0, 0});
    EXPECT_EQ(mover.pointA, (Vec3{-2, 0, 0}));
}

TEST(Mover, TheOvershootOfAFrameIsDroppedAndSpeedScalesTheLeg) {
    Stage s("object M { Move_AtoB_then_BtoA { pointA = (0, 0, 0) pointB = (0, 0, 3) speed = 2 } }");
    GameObject& m = *s.world.find("M");
    auto& mover = *m.get_component<Move_AtoB_then_BtoA>();
    s.run(0.3, 0.1);  // t = 0.6
    expect_near(m.local_position(), {0, 0, 1.8f});
    s.world.frame(0.3);  // t would be 1.2: clamped to the end, then a fresh leg
    expect_near(m.local_position(), {0, 0, 3});
    EXPECT_EQ(mover.t, 0);
    s.world.frame(0.1);
    expect_near(m.local_position(), {0, 0, 2.4f});
}

// Halving the frame rate halves a per-frame spinner's pace but not the three-part one's.
TEST(Spinners, PerFrameAgainstPerSecond) {
    for (double dt : {1.0 / 60.0, 1.0 / 30.0}) {
        SCOPED_TRACE(dt);
        Stage s(R"(
            object Spin { RotateHurdles { yAngle = 1 } }
            object Tri {
                RotateFromAtoB_ThenBtoA { left = @Tri/L middle = @Tri/M right = @Tri/R }
                object L { }
                object M { }
                object R { }
            })");
        s.run(0.2, dt);  // below a half turn, so angles read back unambiguously
        float frames = static_cast<float>(0.2 / dt);
        EXPECT_NEAR(s.world.find("Spin")->local_euler_angles().y, frames * 1.0f, 1e-2f);
        // 45 degrees a second, three times a frame: 135 a second whatever the rate.
        EXPECT_NEAR(s.world.find("Tri/L")->local_euler_angles().y, 27.0f, 1e-2f);
        EXPECT_NEAR(s.world.find("Tri/M")->local_euler_angles().z, 27.0f, 1e-2f);
        EXPECT_NEAR(s.world.find("Tri/R")->local_euler_angles().x, 27.0f, 1e-2f);
    }
}

TEST(Spinners, ARotateHurdlesTurnsAboutItsOwnAxes) {
    Stage s("object Spin { rotation = (0, 0, 90) RotateHurdles { yAngle = 10 } }");
    GameObject& o = *s.world.find("Spin");
    s.world.frame(1.0 / 60.0);
    // Its own up axis lies along world -X after the roll, so the turn is about that.
    Vec3 fwd = o.forward();
    EXPECT_NEAR(fwd.x, 0, 1e-4f);
    EXPECT_NEAR(fwd.y, std::sin(10 * kDegToRad), 1e-4f);
    EXPECT_NEAR(fwd.z, std::cos(10 * kDegToRad), 1e-4f);
}

}  // namespace
}  // namespace qs::game
