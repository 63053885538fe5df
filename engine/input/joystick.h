#pragma once
// Joystick: the on-screen stick that steers the player. Its value is (x, z), each in
// -1..1 with a length of at most 1: x to the right of the screen, z to its top.
//
// Sources, first that speaks wins: a value set by a script (held until changed;
// (0, 0) hands back to the devices), a drag, the gamepad stick past its dead zone,
// the keys. Keys give full tilt, or light_tilt with Shift; diagonals are no longer
// than straight moves.
//
// The value is worked out when asked for, so a motor that reads it in the same frame
// sees this frame's input whatever the update order. A disabled joystick reads (0, 0).

#include "engine/core/component.h"
#include "engine/input/input_state.h"

namespace qs {

struct JoystickValue {
    float x = 0;
    float z = 0;
    float magnitude() const;
    bool operator==(const JoystickValue&) const = default;
};

// What the on-screen stick shows: its base where the drag started, and the knob where
// the drag pulls it, never further out than the base's rim. [Unit: points]
struct JoystickView {
    bool shown = false;  ///< Only while a drag steers: keys, pads and scripts have no finger to follow.
    ScreenPoint base, knob;
    float radius = 0;    ///< Of the base: the drag length for full tilt.
    // No one can move by it yet (a player held at the level's start): the drag is kept
    // and steers once they can, and the stick is drawn dimmed meanwhile.
    bool waiting = false;
};

class Joystick : public Component {
    QS_COMPONENT(Joystick)
public:
    // Drag length for full tilt, the same in the hand on every screen: a fixed count of
    // pixels is a fingertip's nudge on a dense phone and a sweep of the arm on a desktop.
    float drag_radius = 40;    ///< [Unit: dp] [Limit: > 0]
    float stick_dead_zone = 0.15f;  ///< Gamepad tilt below this reads 0. [Limit: 0..1]
    float light_tilt = 0.5f;   ///< Tilt of keys held with Shift. [Limit: 0..1]

    // State: the script's value.
    float script_x = 0;
    float script_z = 0;

    void fields(Fields& f) override;

    JoystickValue value() const;
    float horizontal() const { return value().x; }
    float vertical() const { return value().z; }

    void set_script_value(float x, float z);
    void release_script() { set_script_value(0, 0); }
    bool script_held() const { return script_x != 0 || script_z != 0; }
    // The value comes from the keys (no script, drag or tilted pad speaks first).
    bool keys_steer() const;

    // Where the knob sits relative to the drag origin, for drawing. [Unit: points]
    ScreenPoint knob_offset() const;
    // drag_radius on the screen the drags are measured on. [Unit: points]
    float drag_length() const;
    float drag_length(const InputState& in) const { return drag_radius * in.points_per_dp; }
    // The stick as the screen shows it now.
    JoystickView view() const;

    // The value a given input state gives, without script or enabled flag.
    JoystickValue from_devices(const InputState& in) const;
};

}  // namespace qs
