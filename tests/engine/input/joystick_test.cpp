#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "engine/input/input_state.h"
#include "engine/input/joystick.h"

namespace qs {
namespace {

struct Pad {
    World world;
    InputState in;
    Joystick& stick = world.create_object("stick").add_component<Joystick>();
    Pad() { world.set_service<InputState>(&in); }
};

constexpr float kDiag = 0.70710678f;

TEST(Joystick, KeysGiveFullTiltAndShiftALightOne) {
    struct Case {
        const char* keys;  // u d l r, s = shift
        float x, z;
    } cases[] = {
        {"", 0, 0},           {"u", 0, 1},          {"d", 0, -1},           {"l", -1, 0},
        {"r", 1, 0},          {"ur", kDiag, kDiag}, {"dl", -kDiag, -kDiag}, {"ud", 0, 0},
        {"lr", 0, 0},         {"us", 0, 0.5f},      {"rs", 0.5f, 0},        {"urs", 0.5f * kDiag, 0.5f * kDiag},
        {"s", 0, 0},
    };
    for (const Case& c : cases) {
        Pad p;
        std::string k = c.keys;
        p.in.key_up = k.find('u') != std::string::npos;
        p.in.key_down = k.find('d') != std::string::npos;
        p.in.key_left = k.find('l') != std::string::npos;
        p.in.key_right = k.find('r') != std::string::npos;
        p.in.key_shift = k.find('s') != std::string::npos;
        JoystickValue v = p.stick.value();
        EXPECT_NEAR(v.x, c.x, 1e-5) << c.keys;
        EXPECT_NEAR(v.z, c.z, 1e-5) << c.keys;
    }
}

TEST(Joystick, DragAndGamepadStickAreClampedToTheUnitCircle) {
    struct Case {
        bool drag;
        float dx, dy;      // drag in px (y down), or the stick (y up)
        float x, z;
    } cases[] = {
        {true, 40, 0, 0.5f, 0},       {true, 0, -80, 0, 1},      {true, 0, 40, 0, -0.5f},
        {true, 300, -400, 0.6f, 0.8f},  // far past the radius: full tilt, same direction
        {false, 0.1f, 0.05f, 0, 0},   // inside the dead zone
        {false, 0.6f, 0.8f, 0.6f, 0.8f}, {false, 1, 1, kDiag, kDiag},
    };
    for (const Case& c : cases) {
        Pad p;
        p.in.key_up = true;  // a drag or a tilted stick wins over the keys
        if (c.drag) {
            p.in.drag_active = true;
            p.in.drag_origin = {500, 500};
            p.in.drag_position = {500 + c.dx, 500 + c.dy};
        } else {
            p.in.stick_x = c.dx;
            p.in.stick_y = c.dy;
        }
        JoystickValue v = p.stick.value();
        float ex = c.x, ez = c.z;
        if (!c.drag && c.x == 0 && c.z == 0) ez = 1;  // dead zone: the keys speak
        EXPECT_NEAR(v.x, ex, 1e-5) << c.dx << "," << c.dy;
        EXPECT_NEAR(v.z, ez, 1e-5) << c.dx << "," << c.dy;
        EXPECT_LE(v.magnitude(), 1.0f + 1e-6f);
    }
}

TEST(Joystick, ScriptValueHoldsUntilChangedAndZeroHandsBackToTheDevices) {
    Pad p;
    p.in.key_right = true;
    p.stick.set_script_value(0, 1);
    for (int i = 0; i < 10; ++i) p.world.frame(1.0 / 60);
    EXPECT_EQ(p.stick.value(), (JoystickValue{0, 1}));
    p.stick.set_script_value(3, 4);
    EXPECT_NEAR(p.stick.value().x, 0.6f, 1e-6) << "a script cannot push past full tilt";
    p.stick.set_script_value(0, 0);
    EXPECT_EQ(p.stick.value(), (JoystickValue{1, 0}));
    p.stick.set_script_value(0, -1);
    p.stick.set_enabled(false);
    EXPECT_EQ(p.stick.value(), (JoystickValue{0, 0})) << "a disabled joystick reads nothing";
}

TEST(Joystick, WithoutAnInputServiceItReadsOnlyTheScript) {
    World world;
    Joystick& stick = world.create_object("stick").add_component<Joystick>();
    EXPECT_EQ(stick.value(), (JoystickValue{0, 0}));
    stick.set_script_value(-1, 0);
    EXPECT_EQ(stick.value(), (JoystickValue{-1, 0}));
}

// The stick is drawn where the drag started, its knob following the finger out to the rim.
TEST(Joystick, IsShownWhereTheDragStartedWithItsKnobUnderTheFinger) {
    struct Case {
        const char* what;
        bool drag, script, disabled;
        float dx, dy;
        bool shown;
        float kx, ky;  // knob from the base
    } cases[] = {
        {"no drag", false, false, false, 0, 0, false, 0, 0},
        {"short drag", true, false, false, 30, -40, true, 30, -40},
        {"drag past the rim", true, false, false, 0, 200, true, 0, 80},
        {"a script steers", true, true, false, 30, 0, false, 0, 0},
        {"switched off", true, false, true, 30, 0, false, 0, 0},
    };
    for (const Case& c : cases) {
        Pad p;
        p.in.drag_active = c.drag;
        p.in.drag_origin = {300, 500};
        p.in.drag_position = {300 + c.dx, 500 + c.dy};
        if (c.script) p.stick.set_script_value(0, 1);
        if (c.disabled) p.stick.set_enabled(false);
        JoystickView v = p.stick.view();
        EXPECT_EQ(v.shown, c.shown) << c.what;
        if (!c.shown) continue;
        EXPECT_FLOAT_EQ(v.base.x, 300) << c.what;
        EXPECT_FLOAT_EQ(v.base.y, 500) << c.what;
        EXPECT_NEAR(v.knob.x - v.base.x, c.kx, 1e-3f) << c.what;
        EXPECT_NEAR(v.knob.y - v.base.y, c.ky, 1e-3f) << c.what;
        EXPECT_FLOAT_EQ(v.radius, 80) << c.what;
    }
}

// The stick is set in dp: the same reach of the finger tilts it alike on a desktop
// window, a dense phone and a browser (whose points are dp), and it is drawn that big.
TEST(Joystick, ADragTiltsAlikeForTheSameReachOnEveryDensity) {
    struct Case {
        const char* screen;
        float points_per_dp;
    } cases[] = {{"1280x720 window", 2}, {"2340x1080 phone", 3}, {"browser", 1}, {"tablet", 1.4f}};
    for (const Case& c : cases) {
        Pad p;
        p.in.points_per_dp = c.points_per_dp;
        p.in.drag_active = true;
        p.in.drag_origin = {400, 400};
        p.in.drag_position = {400 + 20 * c.points_per_dp, 400};  // 20 dp to the right
        EXPECT_NEAR(p.stick.value().x, 0.5f, 1e-5f) << c.screen;
        EXPECT_NEAR(p.stick.view().radius, 40 * c.points_per_dp, 1e-3f) << c.screen;
        p.in.drag_position = {400, 400 + 60 * c.points_per_dp};  // past the rim, downwards
        EXPECT_NEAR(p.stick.value().z, -1, 1e-5f) << c.screen;
        EXPECT_NEAR(p.stick.view().knob.y - 400, 40 * c.points_per_dp, 1e-3f) << c.screen;
    }
}

}  // namespace
}  // namespace qs
