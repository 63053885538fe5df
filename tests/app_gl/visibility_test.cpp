// What the player must see, drawn offscreen through the whole game: walls between the
// camera and the player, a hazard or the exit are drawn faded, and the player shows as
// a silhouette where a wall still stands before it. The screenshots here are the ones
// in the README.

#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <string>
#include <vector>

#include "app/front_end.h"
#include "app/runner.h"
#include "app/scene_drawer.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scene_file.h"
#include "engine/gfx/gfx.h"
#include "engine/physics/physics_components.h"
#include "engine/render/camera.h"
#include "engine/render/image.h"
#include "engine/ui/widgets.h"
#include "tests/app_gl/offscreen.h"

namespace qs::app {
namespace {

struct Seen : Offscreen {
    static Options options(int stage) { return Offscreen::options("GamePlay", stage); }
};

struct Rgb {
    int r, g, b;
};

Rgb average(const render::Image& img, int cx, int cy, int half = 3) {
    int r = 0, g = 0, b = 0, n = 0;
    for (int y = cy - half; y <= cy + half; ++y)
        for (int x = cx - half; x <= cx + half; ++x) {
            if (x < 0 || y < 0 || x >= img.width || y >= img.height) continue;
            const std::uint8_t* p = img.pixel(x, y);
            r += p[0];
            g += p[1];
            b += p[2];
            ++n;
        }
    return n ? Rgb{r / n, g / n, b / n} : Rgb{};
}

// Where a world point shows in the last frame.
render::vec3 on_screen(Runner& runner, FrontEnd& fe, Vec3 p) {
    render::Image img = fe.pixels();
    SceneDrawer drawer;
    render::Camera cam = drawer.camera(runner.world(), static_cast<float>(img.width) / static_cast<float>(img.height));
    return render::world_to_pixel(cam, {p.x, p.y, p.z}, img.width, img.height);
}

TEST_F(Seen, APlayerBehindAWallShowsAsASilhouette) {
    Runner runner(options(4));
    ASSERT_TRUE(runner.start());
    FrontEnd fe(runner, true);
    std::string error;
    if (!fe.open(error)) GTEST_SKIP() << "no GL context here: " << error;
    for (int i = 0; i < 60; ++i) runner.step(1.0 / 60);
    World& world = runner.world();
    GameObject* player = world.find_with_tag("Player");
    ASSERT_NE(player, nullptr);
    auto* figure = player->get_component<FigureRenderer>();
    ASSERT_NE(figure, nullptr);

    // A stretch of the level's own wall, a metre from the player toward the camera.
    const GameObject* wall_proto = load_template(world, "templates/Wall.tpl");
    ASSERT_NE(wall_proto, nullptr);
    SceneDrawer drawer;
    render::Camera cam = drawer.camera(world, 16.0f / 9);
    Vec3 toward{-cam.forward().x, 0, -cam.forward().z};
    toward = toward.normalized();
    const Vec3 body = player->position() + Vec3{0, 0.8f, 0};
    GameObject& wall = world.instantiate(*wall_proto, player->position() + toward * 1.0f + Vec3{0, 1, 0},
                                         Quat::euler(0, std::atan2(toward.x, toward.z) * 180.0f / kPi, 0));
    wall.set_local_scale({3, 1, 0.3f});
    // Nothing in this test moves the player: it stands still behind the wall.
    player->get_component<Rigidbody>()->set_kinematic(true);
    runner.step(1.0 / 60);

    // A solid wall hides the player unless the player is kept visible; the level's own
    // wall, see-through, is faded as well.
    struct Case {
        const char* what;
        bool see_through, keep_visible, silhouette;
    } cases[] = {
        {"solid wall, hidden", false, false, false},
        {"solid wall, kept visible", false, true, true},
        {"the level's wall, kept visible", true, true, true},
    };
    auto* stone = wall.get_component<MeshRenderer>();
    for (const Case& c : cases) {
        stone->see_through = c.see_through;
        figure->keep_visible = c.keep_visible;
        fe.draw(1.0f / 60);
        render::Image img = fe.pixels();
        render::vec3 at = on_screen(runner, fe, body);
        ASSERT_GT(at.x, 0);
        ASSERT_LT(at.x, img.width);
        Rgb seen = average(img, static_cast<int>(at.x), static_cast<int>(at.y));
        // The wall's light stone, or the player's blue silhouette standing over it.
        if (c.silhouette)
            EXPECT_GT(seen.b, seen.r + 40) << c.what << ": " << seen.r << "," << seen.g << "," << seen.b;
        else
            EXPECT_GT(seen.r, seen.b) << c.what << ": " << seen.r << "," << seen.g << "," << seen.b;
        if (c.see_through) {
            ASSERT_TRUE(fe.screenshot(shot("qs-player-behind-wall.png")));
        }
    }
}

// A guard that notices the player shows its exclamation mark over its head, and the
// ring round the player's feet is drawn at the detection sphere's radius of the moment:
// wide, as the player runs.
TEST_F(Seen, AGuardNoticingThePlayerShowsItsMarkAndTheRingAtItsLiveRadius) {
    // Stage 17's porter sleeps on the open quay; the player runs past it.
    const std::string script = ::testing::TempDir() + "qs-run-past-the-porter.script";
    {
        std::ofstream out(script);
        out << "1.2 goto 14 -6 run\n9 quit\n";
    }
    Options o = options(17);
    o.script = script;
    Runner runner(o);
    ASSERT_TRUE(runner.start());
    FrontEnd fe(runner, true);
    std::string error;
    if (!fe.open(error)) GTEST_SKIP() << "no GL context here: " << error;
    runner.step(1.0 / 60);  // the manager builds the stage's level in its first frame
    GameObject* guard = runner.world().find("Levels/Level 17/Porter");
    ASSERT_NE(guard, nullptr);
    GameObject* mark = guard->find("Exclamation");
    ASSERT_NE(mark, nullptr);
    int frames = 0;
    while (!mark->active_self() && frames++ < 8 * 60) runner.step(1.0 / 60);
    ASSERT_TRUE(mark->active_self()) << "the doorman never noticed the player";
    runner.step(1.0 / 60);
    fe.draw(1.0f / 60);
    ASSERT_TRUE(fe.screenshot(shot("qs-guard-notices.png")));
    render::Image img = fe.pixels();

    // The red '!' over the guard's head.
    render::vec3 head = on_screen(runner, fe, guard->position() + Vec3{0, 2.6f, 0});
    int red = 0;
    for (int y = static_cast<int>(head.y) - 14; y <= static_cast<int>(head.y) + 14; ++y)
        for (int x = static_cast<int>(head.x) - 14; x <= static_cast<int>(head.x) + 14; ++x) {
            if (x < 0 || y < 0 || x >= img.width || y >= img.height) continue;
            const std::uint8_t* p = img.pixel(x, y);
            if (p[0] > p[1] + 90 && p[0] > p[2] + 90) ++red;
        }
    EXPECT_GT(red, 8) << "no red mark over the guard's head";

    // The ring lies where the sphere reaches now, not at its resting radius of 1 m.
    GameObject* sphere = runner.world().find_with_tag("PlayerDetection");
    ASSERT_NE(sphere, nullptr);
    const float live = sphere->get_component<SphereCollider>()->radius;
    EXPECT_GT(live, 1.3f) << "the player is running";
    // The same frame drawn again without the ring tells its pixels from the floor's.
    auto* ring = sphere->get_component<RingRenderer>();
    ASSERT_NE(ring, nullptr);
    ring->set_enabled(false);
    fe.draw(0);
    render::Image bare = fe.pixels();
    ring->set_enabled(true);
    const Vec3 feet = sphere->position();
    auto lum = [](const render::Image& im, render::vec3 at) {
        Rgb c = average(im, static_cast<int>(at.x), static_cast<int>(at.y), 1);
        return (c.r * 3 + c.g * 6 + c.b) / 10;
    };
    auto ring_shows = [&](float radius, float angle) {
        render::vec3 at = on_screen(runner, fe, feet + Vec3{std::cos(angle) * radius, 0.02f, std::sin(angle) * radius});
        return lum(img, at) > lum(bare, at) + 4;
    };
    int on_ring = 0, at_rest = 0;
    const int directions = 24;
    for (int i = 0; i < directions; ++i) {
        const float a = 2 * kPi * static_cast<float>(i) / directions;
        on_ring += ring_shows(live, a);
        at_rest += ring_shows(1.0f, a);
    }
    // Some of it is behind the two figures.
    EXPECT_GT(on_ring, directions / 2) << "the ring is not drawn at the live radius " << live;
    EXPECT_LT(at_rest, directions / 6) << "a ring is drawn at the resting radius";
}

// Stage 5's live floor runs along the wall nearest the camera: with the wall faded, the
// player sees the whole row from the first frame.
TEST_F(Seen, Stage5ShowsTheLiveFloorRowBehindItsNearWall) {
    Runner runner(options(4));
    ASSERT_TRUE(runner.start());
    FrontEnd fe(runner, true);
    std::string error;
    if (!fe.open(error)) GTEST_SKIP() << "no GL context here: " << error;
    for (int i = 0; i < 60; ++i) runner.step(1.0 / 60);
    fe.draw(1.0f / 60);
    ASSERT_TRUE(fe.screenshot(shot("qs-stage5.png")));
    render::Image img = fe.pixels();

    int seen = 0;
    std::vector<MeshRenderer*> meshes;
    runner.world().find_components<MeshRenderer>(meshes);
    const Vec3 player = runner.world().find_with_tag("Player")->position();
    // The HUD's buttons are drawn over the level; what they cover is the HUD's matter.
    std::vector<Button*> buttons;
    runner.world().find_components<Button>(buttons);
    auto under_a_button = [&](render::vec3 at) {
        for (Button* b : buttons) {
            Rect r = b->object().get_component<RectTransform>()->rect();
            Vec2 lo = fe.viewport().to_screen({r.x, r.y}), hi = fe.viewport().to_screen({r.x + r.w, r.y + r.h});
            if (at.x >= lo.x && at.x <= hi.x && at.y >= lo.y && at.y <= hi.y) return true;
        }
        return false;
    };
    for (MeshRenderer* m : meshes) {
        if (!m->focus || m->object().name().rfind("Electric", 0) != 0) continue;
        const Vec3 centre = m->object().transform_point(m->offset);
        if ((centre - player).length() < 1.0f) continue;  // the player stands over it
        render::vec3 at = on_screen(runner, fe, centre);
        if (at.x < 0 || at.y < 0 || at.x >= img.width || at.y >= img.height || under_a_button(at)) continue;
        Rgb c = average(img, static_cast<int>(at.x), static_cast<int>(at.y), 2);
        if (c.b > c.r + 60) ++seen;  // the cell's own blue, not the wall's stone
        else ADD_FAILURE() << m->object().name() << " at " << at.x << ", " << at.y << ": " << c.r << "," << c.g << "," << c.b;
    }
    EXPECT_GT(seen, 5) << "stage 5's row of live floor is seen";
}

// The exit's pad covers what its trigger covers on the floor, and nothing that glows
// over it reaches further out.
TEST_F(Seen, TheExitPadMatchesItsTriggerVolume) {
    for (int stage : {0, 4}) {
        Runner runner(options(stage));
        ASSERT_TRUE(runner.start());
        runner.step(1.0 / 60);
        std::vector<BoxCollider*> boxes;
        runner.world().find_components<BoxCollider>(boxes);
        GameObject* found = nullptr;
        for (BoxCollider* b : boxes)
            if (b->object().name() == "Exit" && b->isTrigger) found = &b->object();
        ASSERT_NE(found, nullptr) << stage;
        const BoxCollider& trigger = *found->get_component<BoxCollider>();
        const MeshRenderer& pad = *found->get_component<MeshRenderer>();
        Vec3 s = found->lossy_scale();
        EXPECT_NEAR(pad.size.x * s.x, trigger.size.x * s.x, 1e-4f) << stage;
        EXPECT_NEAR(pad.size.z * s.z, trigger.size.z * s.z, 1e-4f) << stage;
        EXPECT_TRUE(pad.focus) << "walls that hide the pad fade";
        // The pad lies on the floor, at the trigger's foot.
        float pad_bottom = found->transform_point(pad.offset).y - pad.size.y * s.y * 0.5f;
        float trigger_bottom = found->transform_point(trigger.center).y - trigger.size.y * s.y * 0.5f;
        EXPECT_NEAR(pad_bottom, trigger_bottom, 0.02f) << stage;
        for (const auto& child : found->children()) {
            auto* glow = child->get_component<MeshRenderer>();
            if (!glow || !child->active_self()) continue;
            Vec3 cs = child->lossy_scale();
            EXPECT_LE(glow->size.x * cs.x, trigger.size.x * s.x + 1e-4f) << child->name();
            EXPECT_LE(glow->size.y * cs.y, 1.0f) << child->name() << ": no taller than a waist";
        }
    }
}

}  // namespace
}  // namespace qs::app

namespace qs::app {
namespace {

// A drag that steers shows the stick where it started, its knob where the finger is.
TEST_F(Seen, TheJoystickIsDrawnWhereTheDragStartedWithItsKnob) {
    Runner runner(options(0));
    ASSERT_TRUE(runner.start());
    FrontEnd fe(runner, true);
    std::string error;
    if (!fe.open(error)) GTEST_SKIP() << "no GL context here: " << error;
    // Past the level's start, where the player is held and the stick is drawn grey.
    for (int i = 0; i < 90; ++i) runner.step(1.0 / 60);
    const ScreenPoint origin{260, 420}, finger{260 + 50, 420};
    fe.draw(1.0f / 60);
    render::Image before = fe.pixels();

    InputState& in = runner.input();
    in.drag_active = true;
    in.drag_origin = origin;
    in.drag_position = finger;
    runner.step(1.0 / 60);
    fe.draw(1.0f / 60);
    render::Image during = fe.pixels();
    ASSERT_TRUE(fe.screenshot(shot("qs-joystick.png")));
    in.drag_active = false;

    auto lum = [](Rgb c) { return (c.r * 3 + c.g * 6 + c.b) / 10; };
    // The knob, light, under the finger; the rim, light, on the far side of the base.
    EXPECT_GT(lum(average(during, 310, 420)), lum(average(before, 310, 420)) + 60) << "the knob";
    EXPECT_GT(lum(average(during, 260 - 79, 420, 1)), lum(average(before, 260 - 79, 420, 1)) + 30) << "the rim";
    // Between knob and rim on the base's far side, the level shows darkened.
    EXPECT_LT(lum(average(during, 260 - 50, 420)), lum(average(before, 260 - 50, 420))) << "the base";
    runner.step(1.0 / 60);
    fe.draw(1.0f / 60);
    render::Image after = fe.pixels();
    EXPECT_NEAR(lum(average(after, 310, 420)), lum(average(before, 310, 420)), 25) << "gone once the finger lifts";
}

}  // namespace
}  // namespace qs::app
