#pragma once
// What the app read from the devices this frame, for the on-screen joystick. The app
// owns one, fills it before each World::frame and hands it to the world as a service
// (world.set_service<InputState>(&state)). It routes to `drag` only the pointer that
// steers: a press that lands on a button stays out of it.

namespace qs {

struct ScreenPoint {
    float x = 0, y = 0;  ///< [Unit: px] y grows downwards, as on screens.
};

// The control the player used last: words on screen name it, and follow a switch.
enum class InputDevice { touch, keys, pad };

struct InputState {
    // Set by the app from the latest press, tap or tilt past a dead zone. Phones and
    // browsers start on touch, and on desktop the first thing done is a tap or a key.
    InputDevice device = InputDevice::touch;

    // A touch or mouse drag: where it went down and where it is now.
    bool drag_active = false;
    // Screen points a dp of the screen the drag is measured on spans, so a stick set in
    // dp keeps its size in the hand on every density. Set with the drag.
    float points_per_dp = 2;
    ScreenPoint drag_origin;
    ScreenPoint drag_position;

    // Keyboard: W/Up, S/Down, A/Left, D/Right; Shift for a light tilt.
    bool key_up = false;
    bool key_down = false;
    bool key_left = false;
    bool key_right = false;
    bool key_shift = false;

    // Gamepad left stick, up positive. [Limit: -1..1]
    float stick_x = 0;
    float stick_y = 0;
};

}  // namespace qs
