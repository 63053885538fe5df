#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "engine/input/camera_watch.h"
#include "engine/input/follow_camera.h"
#include "engine/input/ortho_camera.h"
#include "engine/core/scene_file.h"
#include "engine/ui/widgets.h"

namespace qs {
namespace {

struct Follow {
    World world;
    GameObject& player = world.create_object("player");
    GameObject& cam = world.create_object("cam");
    FollowCamera& follow = cam.add_component<FollowCamera>();

    explicit Follow(float smoothing) {
        follow.set_enabled(false);
        follow.smoothing = smoothing;
        follow.target = player;
        player.set_position({2, 0, 3});
        cam.set_position({18, 13, -14});
        follow.set_enabled(true);  // the game places the camera, then enables it
    }
    void walk(Vec3 step, int frames) {
        for (int i = 0; i < frames; ++i) {
            player.translate(step);
            world.frame(1.0 / 60);
        }
    }
};

TEST(FollowCamera, KeepsTheOffsetItFoundWhenEnabled) {
    Follow f(0);
    EXPECT_EQ(f.follow.offset, (Vec3{16, 13, -17}));
    f.walk({0.1f, 0, 0.05f}, 30);
    Vec3 d = f.cam.position() - f.player.position();
    EXPECT_NEAR(d.x, 16, 1e-4);
    EXPECT_NEAR(d.y, 13, 1e-4);
    EXPECT_NEAR(d.z, -17, 1e-4);
}

TEST(FollowCamera, SmoothingLagsThenSettlesOnTheOffset) {
    Follow f(8);
    f.walk({0.1f, 0, 0}, 10);
    float lag = f.player.position().x + 16 - f.cam.position().x;
    EXPECT_GT(lag, 0.1f) << "a smoothed camera trails a moving target";
    f.walk({0, 0, 0}, 180);
    EXPECT_NEAR(f.cam.position().x, f.player.position().x + 16, 1e-3);
}

TEST(FollowCamera, DisabledItStaysAndEnabledAgainItTakesTheNewFraming) {
    Follow f(0);
    f.follow.set_enabled(false);
    f.walk({0.1f, 0, 0}, 30);
    EXPECT_EQ(f.cam.position(), (Vec3{18, 13, -14}));
    f.cam.set_position(f.player.position() + Vec3{16, 13, -17} + Vec3{0, 5, 0});
    f.follow.set_enabled(true);
    f.walk({0, 0, 0.1f}, 10);
    Vec3 d = f.cam.position() - f.player.position();
    EXPECT_NEAR(d.y, 18, 1e-4);
    EXPECT_NEAR(d.z, -17, 1e-4);
}

TEST(FollowCamera, ANewTargetKeepsTheOffset) {
    Follow f(0);
    GameObject& door = f.world.create_object("door");
    door.set_position({-5, 0, 10});
    f.follow.set_target(&door);
    f.world.frame(1.0 / 60);
    EXPECT_EQ(f.cam.position(), (Vec3{11, 13, -7}));
}

// A level box that does not fit across the screen never leaves empty ground showing
// beyond one side while it runs off the other, one that fits is centred across, and the
// player stays well inside the screen; a window turned upright mid-level is framed
// again at once.
TEST(FollowCamera, ShowsAsMuchOfTheLevelAsTheScreenHoldsAfterEveryTurn) {
    World world;
    GameObject& player = world.create_object("player");
    GameObject& level = world.create_object("level");
    auto& bounds = level.add_component<CameraBounds>();
    bounds.min = {-1, 0, -13};  // 26 m by 14 m, the player near its western end
    bounds.max = {25, 2, 1};
    GameObject& cam = world.create_object("cam");
    cam.set_rotation(Quat::euler(29.1f, -43.3f, 0));
    auto& ortho = cam.add_component<OrthoCamera>();
    auto& follow = cam.add_component<FollowCamera>();
    follow.set_enabled(false);
    follow.smoothing = 0;
    follow.frame_bounds = true;
    follow.target = player;
    player.set_position({1, 0, -6});
    cam.set_position(player.position() + Vec3{16, 13, -17});
    follow.set_enabled(true);
    UiScreen screen;
    world.set_service<UiScreen>(&screen);
    struct Case {
        float w, h, size;
        bool fits_across;
    } cases[] = {{1280, 720, 5, false}, {1280, 720, 15, true}, {720, 1480, 9, false}, {720, 1480, 15, true}, {1560, 720, 9, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(static_cast<int>(c.w)) + "x" + std::to_string(static_cast<int>(c.h)) + " at " + std::to_string(c.size));
        screen = {c.w, c.h};
        ortho.orthographic_size = c.size;
        world.frame(1.0 / 60);
        float l = 1e9f, r = -1e9f, t = 1e9f, b = -1e9f;
        for (int i = 0; i < 8; ++i) {
            auto p = ortho.world_to_screen(bounds.corner(i), c.w, c.h);
            l = std::min(l, p.x), r = std::max(r, p.x), t = std::min(t, p.y), b = std::max(b, p.y);
        }
        EXPECT_EQ(r - l <= c.w, c.fits_across);
        // Where the player would come closer to an edge than 30 % of the shorter side,
        // the framing stops there.
        auto seen = ortho.world_to_screen(player.position(), c.w, c.h);
        const float margin = 0.3f * std::min(c.w, c.h);
        auto framed = [&](float lo, float hi, float size, float at) {
            const bool held = std::fabs(at - margin) < 0.5f || std::fabs(at - (size - margin)) < 0.5f;
            if (hi - lo <= size) return std::fabs((lo + hi) / 2 - size / 2) < 0.5f || held;  // a level that fits is centred
            return (lo <= 0.5f && hi >= size - 0.5f) || held;  // no empty ground beyond one edge while the level runs off the other
        };
        EXPECT_TRUE(framed(l, r, c.w, seen.x)) << "across: " << l << " to " << r << ", the player at " << seen.x;
        EXPECT_TRUE(seen.x > 0 && seen.x < c.w && seen.y > 0 && seen.y < c.h) << "the player is off the screen";
    }
    world.set_service<UiScreen>(nullptr);
}

TEST(OrthoCamera, ViewComesFromItsObjectAndSettingsFromData) {
    World world;
    const char* text = "object Cam {\n  position = (1, 13, -2)\n  rotation = (45, 0, 0)\n"
                       "  OrthoCamera { orthographic_size = 15 depth = 2 }\n}";
    world.add_scene({"S", 0, "", [&](World& w, Scene& s) { return load_scene_text(w, s, text, "s.scene"); }});
    ASSERT_TRUE(world.open_scene_now("S"));
    auto* cam = world.find("Cam")->get_component<OrthoCamera>();
    ASSERT_NE(cam, nullptr);
    OrthoCamera::View v = cam->view();
    EXPECT_EQ(v.position, (Vec3{1, 13, -2}));
    EXPECT_FLOAT_EQ(v.half_height, 15);
    EXPECT_EQ(cam->depth, 2);
    Vec3 top_centre = cam->screen_to_world(400, 0, 800, 600);
    Vec3 expected = v.position + cam->object().up() * 15.0f + cam->object().forward() * cam->near_clip;
    EXPECT_NEAR(top_centre.y, expected.y, 1e-4);
    EXPECT_NEAR(top_centre.z, expected.z, 1e-4);
}

// A landscape screen of 4:3 or wider shows the set half-height; a squarer or upright one
// keeps the width a 4:3 one shows, so a phone held upright sees as much across.
TEST(OrthoCamera, ScreenNarrowerThanFourByThreeKeepsItsWidth) {
    World world;
    const char* text = "object Cam {\n  OrthoCamera { orthographic_size = 9 }\n}";
    world.add_scene({"S", 0, "", [&](World& w, Scene& s) { return load_scene_text(w, s, text, "s.scene"); }});
    ASSERT_TRUE(world.open_scene_now("S"));
    auto* cam = world.find("Cam")->get_component<OrthoCamera>();
    ASSERT_NE(cam, nullptr);
    EXPECT_FLOAT_EQ(cam->half_height_for(2340.0f / 1080), 9);
    EXPECT_FLOAT_EQ(cam->half_height_for(16.0f / 9), 9);
    EXPECT_FLOAT_EQ(cam->half_height_for(4.0f / 3), 9);
    EXPECT_FLOAT_EQ(cam->half_height_for(1), 12);
    EXPECT_FLOAT_EQ(cam->half_height_for(0.5f), 24);
    const GameObject& o = cam->object();
    Vec3 right_edge = cam->screen_to_world(720, 640, 720, 1280) - o.position();
    Vec3 top_edge = cam->screen_to_world(360, 0, 720, 1280) - o.position();
    EXPECT_NEAR(dot(right_edge, o.right()), 12, 1e-3);
    EXPECT_NEAR(dot(top_edge, o.up()), 12 * 1280.0f / 720, 1e-3);
    // And back: the edges show where the world points are.
    auto p = cam->world_to_screen(o.position() + right_edge, 720, 1280);
    EXPECT_NEAR(p.x, 720, 1e-2);
    EXPECT_NEAR(p.y, 640, 1e-2);
    EXPECT_NEAR(p.per_metre, 30, 1e-3);
}

}  // namespace
}  // namespace qs
