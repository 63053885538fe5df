// A puzzle level as the player sees it, drawn offscreen through the whole game: every
// switch stands in view with its button in the colour that says whether it can still
// be used. The screenshot is the README's.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "app/front_end.h"
#include "app/runner.h"
#include "app/scene_drawer.h"
#include "engine/core/game_object.h"
#include "engine/gfx/gfx.h"
#include "engine/render/camera.h"
#include "engine/render/image.h"
#include "game/puzzles/Power.h"
#include "tests/app_gl/offscreen.h"

namespace qs::app {
namespace {

struct PuzzleView : Offscreen {};

// The alarm level a moment after the alarm switch was stepped on: the camera shows the
// ringing alarm at the doorman's post, the doorman about to run, the door switch still up.
TEST_F(PuzzleView, TheAlarmLevelShowsEverySwitchInItsColour) {
    Options o = options("GamePlay", 34);
    o.script = std::string(QS_TEST_SOURCE_DIR) + "/content/levels/L34.solution";
    Runner runner(o);
    ASSERT_TRUE(runner.start());
    FrontEnd fe(runner, true);
    std::string error;
    if (!fe.open(error)) GTEST_SKIP() << "no GL context here: " << error;
    for (int i = 0; i < static_cast<int>(6.9 * 60); ++i) runner.step(1.0 / 60);
    fe.draw(1.0f / 60);
    ASSERT_TRUE(fe.screenshot(shot("qs-puzzle-switches.png")));

    render::Image img = fe.pixels();
    SceneDrawer drawer;
    render::Camera cam = drawer.camera(runner.world(), static_cast<float>(img.width) / static_cast<float>(img.height));
    std::vector<game::Power*> elements;
    runner.world().find_components<game::Power>(elements);
    ASSERT_EQ(elements.size(), 2u) << "the alarm switch and the door switch";
    for (game::Power* p : elements) {
        SCOPED_TRACE(p->object().name());
        GameObject& button = p->object().child(0);
        // The button's top, a little in from its south-east rim, the side the camera sees.
        Vec3 top = button.position() + Vec3{0.15f, 0.0f, -0.3f};
        render::vec3 at = render::world_to_pixel(cam, {top.x, top.y, top.z}, img.width, img.height);
        ASSERT_GT(at.x, 0);
        ASSERT_LT(at.x, img.width);
        ASSERT_GT(at.y, 0);
        ASSERT_LT(at.y, img.height);
        const std::uint8_t* px = img.pixel(static_cast<int>(at.x), static_cast<int>(at.y));
        const bool pressed = p->PuzZleType == game::PuzZleType::RingTheAlram;
        if (pressed) EXPECT_GT(px[0], px[1] + 40) << "the stepped-on alarm switch shows red";
        else EXPECT_GT(px[1], px[0] + 40) << "the door switch, still to use, shows green";
    }
}

// Red and green alone would not tell a colour-blind player which switch is spent: a
// pressed button shows a dark cross on its top, and its red is darker than the green.
// The alarm level while the player waits on the alarm switch, the door switch still up.
TEST_F(PuzzleView, ASpentSwitchShowsACrossAndDiffersInLightnessNotOnlyInHue) {
    Options o = options("GamePlay", 34);
    o.script = std::string(QS_TEST_SOURCE_DIR) + "/content/levels/L34.solution";
    Runner runner(o);
    ASSERT_TRUE(runner.start());
    FrontEnd fe(runner, true);
    std::string error;
    if (!fe.open(error)) GTEST_SKIP() << "no GL context here: " << error;
    for (int i = 0; i < 10 * 60; ++i) runner.step(1.0 / 60);
    fe.draw(1.0f / 60);
    ASSERT_TRUE(fe.screenshot(shot("qs-puzzle-spent-switch.png")));

    render::Image img = fe.pixels();
    SceneDrawer drawer;
    render::Camera cam = drawer.camera(runner.world(), static_cast<float>(img.width) / static_cast<float>(img.height));
    auto lightness = [&](Vec3 p) {
        render::vec3 at = render::world_to_pixel(cam, {p.x, p.y, p.z}, img.width, img.height);
        EXPECT_TRUE(at.x > 0 && at.x < img.width && at.y > 0 && at.y < img.height) << "off the picture";
        const std::uint8_t* px = img.pixel(std::clamp(static_cast<int>(at.x), 0, img.width - 1),
                                           std::clamp(static_cast<int>(at.y), 0, img.height - 1));
        return 0.2126f * px[0] + 0.7152f * px[1] + 0.0722f * px[2];
    };
    std::vector<game::Power*> elements;
    runner.world().find_components<game::Power>(elements);
    float spent_top = -1, ready_top = -1;
    for (game::Power* p : elements) {
        SCOPED_TRACE(p->object().name());
        GameObject& button = p->object().child(0);
        const bool spent = button.find("Spent")->active_self();
        EXPECT_EQ(spent, !button.find("Icon")->active_self()) << "the cross stands in place of the icon";
        // A point of the top between the cross's arms, on the side the camera sees.
        const float top = lightness(button.position() + Vec3{0.34f, 0.0f, 0.0f});
        if (spent) {
            spent_top = top;
            EXPECT_LT(lightness(button.position() + Vec3{0, 0.03f, 0}), 0.65f * top) << "a dark cross at the middle";
        } else {
            ready_top = top;
        }
    }
    // Lit alike, the two colours themselves differ in lightness, not only where the spent
    // switch stands in shade, as it does here: the green is at least twice as light (the
    // red it had, 0.58 of the green, read only 30 apart from it in a clean light).
    auto luma = [](Color c) { return 255 * (0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b); };
    for (game::Power* p : elements)
        EXPECT_GT(luma(p->ButtonEnabledColour), 2 * luma(p->ButtonDisableColour)) << p->object().name();
    ASSERT_GE(spent_top, 0) << "the alarm switch is pressed";
    ASSERT_GE(ready_top, 0) << "the door switch stands up";
    EXPECT_GT(ready_top, spent_top + 40) << "green and red differ in lightness too";
}

// A laser is more than its red: its beam is banded light and dark along its length,
// and its camera hatched, each in bands a phone's screen shows apart. The hall of two
// beams on an upright phone, a moment after the start.
TEST_F(PuzzleView, ALaserReadsByItsBandsNotOnlyByItsRed) {
    Options o = options("GamePlay", 16);
    o.window_width = 720;
    o.window_height = 1480;
    Runner runner(o);
    ASSERT_TRUE(runner.start());
    FrontEnd fe(runner, true);
    std::string error;
    if (!fe.open(error)) GTEST_SKIP() << "no GL context here: " << error;
    for (int i = 0; i < 60; ++i) runner.step(1.0 / 60);
    fe.draw(1.0f / 60);
    ASSERT_TRUE(fe.screenshot(shot("qs-puzzle-laser.png")));

    render::Image img = fe.pixels();
    SceneDrawer drawer;
    render::Camera cam = drawer.camera(runner.world(), static_cast<float>(img.width) / static_cast<float>(img.height));
    auto to_pixel = [&](Vec3 p) { return render::world_to_pixel(cam, {p.x, p.y, p.z}, img.width, img.height); };
    auto seen = [&](render::vec3 at) { return at.x > 2 && at.x < img.width - 2 && at.y > 2 && at.y < img.height - 2; };
    auto lightness = [&](render::vec3 at) {
        const std::uint8_t* px = img.pixel(static_cast<int>(at.x), static_cast<int>(at.y));
        return 0.2126f * px[0] + 0.7152f * px[1] + 0.0722f * px[2];
    };
    std::vector<LineRenderer*> beams;
    runner.world().find_components<LineRenderer>(beams);
    int looked_at = 0;
    for (const LineRenderer* beam : beams) {
        if (beam->object().name() != "Beam" || beam->positions.size() != 2) continue;
        const Vec3 from = beam->positions[0], to = beam->positions[1];
        const float length = (to - from).length();
        // A band, light or dark, is half a repeat of the beam's texture.
        const float band = beam->repeat_length / 2;
        const render::vec3 a = to_pixel(from + (to - from) * (1.0f / length)), b = to_pixel(from + (to - from) * ((1.0f + band) / length));
        if (!seen(a) || !seen(b)) continue;
        SCOPED_TRACE(beam->object().path());
        ++looked_at;
        EXPECT_GE(std::hypot(b.x - a.x, b.y - a.y), 6.0f) << "each band is at least 3 dp long on the screen";
        // Along a metre of the beam: light and dark bands, far apart in lightness.
        float lightest = 0, darkest = 255;
        for (int k = 0; k <= 40; ++k) {
            const render::vec3 at = to_pixel(from + (to - from) * ((1.0f + 0.025f * static_cast<float>(k)) / length));
            ASSERT_TRUE(seen(at));
            lightest = std::max(lightest, lightness(at));
            darkest = std::min(darkest, lightness(at));
        }
        EXPECT_GT(lightest - darkest, 40) << "the beam's bands differ in lightness";
        // The camera's hatching, across its top.
        const GameObject* camera = beam->object().parent()->find("Camera");
        ASSERT_NE(camera, nullptr);
        float top_light = 0, top_dark = 255;
        for (int u = -2; u <= 2; ++u)
            for (int v = -3; v <= 3; ++v) {
                const render::vec3 at = to_pixel(camera->position() + Vec3{0.05f * static_cast<float>(u), 0.12f, 0.04f * static_cast<float>(v)});
                if (!seen(at)) continue;
                top_light = std::max(top_light, lightness(at));
                top_dark = std::min(top_dark, lightness(at));
            }
        EXPECT_GT(top_light - top_dark, 60) << "the camera is hatched light and dark";
    }
    EXPECT_GE(looked_at, 1) << "no laser in view";
}

}  // namespace
}  // namespace qs::app
