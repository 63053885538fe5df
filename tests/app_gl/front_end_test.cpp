#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <set>
#include <string>

#include "app/front_end.h"
#include "app/runner.h"
#include "engine/core/log.h"
#include "engine/render/image.h"
#include "engine/ui/widgets.h"
#include "platform/desktop_ads.h"
#include "platform/fake_ads.h"
#include "tests/app_gl/offscreen.h"

namespace qs::app {
namespace {

// Distinct colours in a grid of samples, and whether any two samples differ.
std::size_t colours_seen(const render::Image& img) {
    std::set<std::uint32_t> seen;
    for (int y = 0; y < img.height; y += 17)
        for (int x = 0; x < img.width; x += 13) {
            const std::uint8_t* p = img.pixel(x, y);
            seen.insert((p[0] >> 3) << 10 | (p[1] >> 3) << 5 | (p[2] >> 3));
        }
    return seen.size();
}

TEST_F(Offscreen, TheConsentDialogIsDrawnAndItsYesButtonIsWhereTheTapFindsIt) {
    Runner runner(options());
    ASSERT_TRUE(runner.start());
    FrontEnd fe(runner, true);
    std::string error;
    if (!fe.open(error)) GTEST_SKIP() << "no GL context here: " << error;
    runner.step(1.0 / 60);
    runner.step(1.0 / 60);
    fe.draw(1.0f / 60);
    const std::string png = "/tmp/qs-consent-test.png";
    ASSERT_TRUE(fe.screenshot(png));
    render::Image img = fe.pixels();
    ASSERT_EQ(img.width, 1280);
    EXPECT_GT(colours_seen(img), 8u) << "neither blank nor uniform";

    // The centre of the drawn Yes button, in pixels, pressed as a mouse would.
    Button* yes = find_button(runner.world(), "Yes");
    ASSERT_NE(yes, nullptr);
    Rect r = yes->object().get_component<RectTransform>()->rect();
    Vec2 centre = fe.viewport().to_screen(r.centre());
    const std::uint8_t* px = img.pixel(static_cast<int>(centre.x), static_cast<int>(centre.y));
    EXPECT_GT(px[1], px[0]) << "the green Yes button is drawn there";
    fe.click_at(centre.x, centre.y);
    EXPECT_TRUE(runner.fake_ads()->initialised());
    runner.step(1.0 / 60);
    EXPECT_EQ(runner.world().active_scene().build_index(), 1);
}

TEST_F(Offscreen, ALevelSeenFromTheFollowCameraIsDrawn) {
    Runner runner(options("GamePlay", 0));
    ASSERT_TRUE(runner.start());
    FrontEnd fe(runner, true);
    std::string error;
    if (!fe.open(error)) GTEST_SKIP() << "no GL context here: " << error;
    for (int i = 0; i < 90; ++i) runner.step(1.0 / 60);
    fe.draw(1.0f / 60);
    ASSERT_TRUE(fe.screenshot("/tmp/qs-level-test.png"));
    render::Image img = fe.pixels();
    EXPECT_GT(colours_seen(img), 12u);
    // Tapping the pause button's drawn centre pauses the game.
    Button* pause = find_button(runner.world(), "Pause");
    Vec2 c = fe.viewport().to_screen(pause->object().get_component<RectTransform>()->rect().centre());
    fe.click_at(c.x, c.y);
    EXPECT_EQ(runner.world().time_scale(), 0);
}

// A hint too long for one line wraps, and each of its lines is centred in the strip,
// the last one too (it used to start at the strip's left end).
TEST_F(Offscreen, AWrappedHintCentresEachOfItsLines) {
    Runner runner(options("GamePlay", 18));
    ASSERT_TRUE(runner.start());
    FrontEnd fe(runner, true);
    std::string error;
    if (!fe.open(error)) GTEST_SKIP() << "no GL context here: " << error;
    for (int i = 0; i < 30; ++i) runner.step(1.0 / 60);
    GameObject* strip = runner.world().find("Levels/Level 18/StartHelp");
    ASSERT_TRUE(strip && strip->active_in_hierarchy());
    fe.draw(1.0f / 60);
    render::Image img = fe.pixels();
    Rect r = strip->get_component<RectTransform>()->rect();
    Vec2 tl = fe.viewport().to_screen({r.x, r.y}), br = fe.viewport().to_screen({r.x + r.w, r.y + r.h});
    // The white ink's reach in the strip's lower half: the second line.
    int lo = img.width, hi = -1;
    for (int y = static_cast<int>((tl.y + br.y) / 2) + 2; y < static_cast<int>(br.y); ++y)
        for (int x = static_cast<int>(tl.x); x < static_cast<int>(br.x); ++x) {
            const std::uint8_t* p = img.pixel(x, y);
            if (p[0] > 200 && p[1] > 200 && p[2] > 200) lo = std::min(lo, x), hi = std::max(hi, x);
        }
    ASSERT_GE(hi, 0) << "the hint has a second line";
    EXPECT_NEAR((lo + hi) / 2.0, (tl.x + br.x) / 2.0, 12) << "ink from " << lo << " to " << hi;
    EXPECT_GT(lo, tl.x + 40) << "a short last line keeps away from the strip's left end";
}

// Keys press the panels' buttons, but not through a full-screen ad that covers them.
TEST_F(Offscreen, KeysWaitWhileAnAdCoversTheScreen) {
    Runner runner(options("GamePlay", 0));
    ASSERT_TRUE(runner.start());
    FrontEnd fe(runner, true);
    std::string error;
    if (!fe.open(error)) GTEST_SKIP() << "no GL context here: " << error;
    platform::DesktopAds ads(runner.settings());
    fe.set_ads(&ads);
    for (int i = 0; i < 90; ++i) runner.step(1.0 / 60);
    auto press = [&](SDL_Keycode key) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.sym = key;
        SDL_PushEvent(&e);
        e.type = SDL_KEYUP;
        SDL_PushEvent(&e);
        fe.poll();
    };
    press(SDLK_ESCAPE);
    EXPECT_EQ(runner.world().time_scale(), 0) << "Escape pauses";
    ads.show_interstitial();
    ASSERT_TRUE(ads.panel_visible());
    press(SDLK_RETURN);
    EXPECT_EQ(runner.world().time_scale(), 0) << "Enter does not resume under the ad";
    ads.close_panel();
    press(SDLK_SPACE);
    EXPECT_EQ(runner.world().time_scale(), 1) << "once the ad has gone, Space resumes";
}

// Our ads stand in for no advertiser: an interstitial closes at once, by its X or by
// Escape, the moment it shows; a rewarded video closed early pays nothing.
TEST_F(Offscreen, TheStandInInterstitialClosesAtOnce) {
    Runner runner(options("GamePlay", 0));
    ASSERT_TRUE(runner.start());
    FrontEnd fe(runner, true);
    std::string error;
    if (!fe.open(error)) GTEST_SKIP() << "no GL context here: " << error;
    platform::DesktopAds ads(runner.settings());
    fe.set_ads(&ads);
    runner.step(1.0 / 60);
    const Vec2 x = fe.viewport().to_screen({fe.viewport().screen.width - 65, 50});
    ads.show_interstitial();
    fe.draw(1.0f / 60);
    const render::Image img = fe.pixels();
    // The button's grey face, beside the X's strokes.
    const Vec2 face = fe.viewport().to_screen({fe.viewport().screen.width - 94, 26});
    const std::uint8_t* p = img.pixel(static_cast<int>(face.x), static_cast<int>(face.y));
    EXPECT_TRUE(p[0] > 60 && p[0] < 120) << "the close button is drawn where the tap goes: " << int(p[0]);
    fe.click_at(x.x, x.y);
    EXPECT_FALSE(ads.panel_visible()) << "closed with the whole countdown still to run";
    ads.show_interstitial();
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = SDLK_ESCAPE;
    SDL_PushEvent(&e);
    fe.poll();
    EXPECT_FALSE(ads.panel_visible()) << "Escape closes it too";
    EXPECT_EQ(runner.world().time_scale(), 1) << "and pauses nothing under it";
}

// The HUD keeps to the window's edges whatever its shape, and taps still find it.
TEST_F(Offscreen, TheHudKeepsToTheEdgesOfTallAndSquarishWindows) {
    struct Case {
        int w, h;
    } cases[] = {{720, 1280}, {800, 600}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        Options o = options("GamePlay", 0);
        o.window_width = c.w;
        o.window_height = c.h;
        Runner runner(o);
        ASSERT_TRUE(runner.start());
        FrontEnd fe(runner, true);
        std::string error;
        if (!fe.open(error)) GTEST_SKIP() << "no GL context here: " << error;
        for (int i = 0; i < 90; ++i) runner.step(1.0 / 60);
        fe.draw(1.0f / 60);
        ASSERT_EQ(fe.pixels().width, c.w);
        auto corner_of = [&](const char* name) {
            Rect r = runner.world().find(name)->get_component<RectTransform>()->rect();
            return std::pair{fe.viewport().to_screen({r.x, r.y}), fe.viewport().to_screen({r.x + r.w, r.y + r.h})};
        };
        auto [pause_tl, pause_br] = corner_of("Hud/Pause");
        EXPECT_GT(pause_br.x, c.w - 30.0f) << "the pause button is at the right edge";
        EXPECT_LT(pause_tl.y, 30.0f) << "... at the top";
        auto [c4_tl, c4_br] = corner_of("Hud/C4Bomb");
        EXPECT_GT(c4_br.y, c.h - 120.0f) << "the bomb buttons are at the bottom";
        auto [coins_tl, coins_br] = corner_of("Hud/Coins");
        EXPECT_LT(coins_tl.x, 20.0f);
        // Labels keep a readable size: at least three quarters of the reference one.
        EXPECT_GE(fe.viewport().scale, 0.74f);
        Vec2 tap = {(pause_tl.x + pause_br.x) / 2, (pause_tl.y + pause_br.y) / 2};
        fe.click_at(tap.x, tap.y);
        EXPECT_EQ(runner.world().time_scale(), 0);
    }
}

// A pad's left stick is read as it stands each frame, pushed up as forward, and a pad
// pulled out mid-push lets go: a stick held still at full tilt sends no more events.
TEST_F(Offscreen, APadsStickSteersWhileHeldAndLetsGoWhenThePadIsPulledOut) {
    // The offscreen window never has the keyboard's focus, which SDL asks for before it
    // takes a pad's motion.
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER);
    const int index = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX, SDL_CONTROLLER_BUTTON_MAX, 0);
    ASSERT_GE(index, 0) << SDL_GetError();
    SDL_Joystick* pad = SDL_JoystickOpen(index);
    ASSERT_NE(pad, nullptr);
    Runner runner(options("GamePlay", 0));
    ASSERT_TRUE(runner.start());
    FrontEnd fe(runner, true);
    std::string error;
    if (!fe.open(error)) {
        SDL_JoystickClose(pad);
        SDL_JoystickDetachVirtual(index);
        GTEST_SKIP() << "no GL context here: " << error;
    }
    InputState& in = runner.input();
    SDL_JoystickSetVirtualAxis(pad, SDL_CONTROLLER_AXIS_LEFTX, 16384);
    SDL_JoystickSetVirtualAxis(pad, SDL_CONTROLLER_AXIS_LEFTY, -32768);  // up
    for (int frame = 0; frame < 3; ++frame) {
        ASSERT_TRUE(fe.poll());
        EXPECT_NEAR(in.stick_x, 0.5f, 0.01f) << "frame " << frame;
        EXPECT_NEAR(in.stick_y, 1.0f, 0.01f) << "frame " << frame;
    }
    EXPECT_EQ(in.device, InputDevice::pad);
    SDL_JoystickClose(pad);
    SDL_JoystickDetachVirtual(index);
    ASSERT_TRUE(fe.poll());
    EXPECT_EQ(in.stick_x, 0);
    EXPECT_EQ(in.stick_y, 0);
}

}  // namespace
}  // namespace qs::app
