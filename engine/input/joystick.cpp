/*
 * Works out one stick value on request from a script's value or the device state, and keeps no
 * result between calls. value() puts the script before the devices and from_devices() ranks the
 * devices; keys_steer() tests the sources in the same order, so a change of rank has to be made in
 * both. For drawing, view() and knob_offset() scale that value back to screen points.
 */
#include "engine/input/joystick.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/registry.h"
#include "engine/core/roster.h"
#include "engine/core/world.h"
#include "engine/input/character_motor.h"

namespace qs {

namespace {

// Cuts the length and keeps the direction: (3, 4) becomes (0.6, 0.8), while (0.3, 0.4) passes
// unchanged.
JoystickValue clamp_length(float x, float z) {
    float len = std::sqrt(x * x + z * z);
    if (len > 1) return {x / len, z / len};
    return {x, z};
}

}  // namespace

float JoystickValue::magnitude() const { return std::sqrt(x * x + z * z); }

void Joystick::fields(Fields& f) {
    QS_SETTING(f, drag_radius, .min = 0, .unit = "dp");
    QS_SETTING(f, stick_dead_zone, .min = 0, .max = 1);
    QS_SETTING(f, light_tilt, .min = 0, .max = 1);
    QS_STATE(f, script_x);
    QS_STATE(f, script_z);
}

void Joystick::set_script_value(float x, float z) {
    JoystickValue v = clamp_length(x, z);
    script_x = v.x;
    script_z = v.z;
}

JoystickValue Joystick::from_devices(const InputState& in) const {
    // The test of r keeps a zero radius from dividing below. An active drag that has not moved yet
    // still returns (0, 0) here, so stick and keys stay unread while the finger is down.
    if (const float r = drag_length(in); in.drag_active && r > 0) {
        float dx = in.drag_position.x - in.drag_origin.x;
        float dy = in.drag_position.y - in.drag_origin.y;
        // Screen y grows downwards and z points up the screen, hence the minus. With 40 dp at 2
        // points per dp, a drag 40 points up gives (0, 0.5).
        return clamp_length(dx / r, -dy / r);
    }
    JoystickValue stick = clamp_length(in.stick_x, in.stick_y);
    // Past the dead zone the tilt is passed on unscaled, so the value starts just above
    // stick_dead_zone and not at 0.
    if (stick.magnitude() > stick_dead_zone) return stick;
    float x = (in.key_right ? 1.0f : 0.0f) - (in.key_left ? 1.0f : 0.0f);
    float z = (in.key_up ? 1.0f : 0.0f) - (in.key_down ? 1.0f : 0.0f);
    // Opposite keys cancel out; returning here also keeps len from being 0 in the division.
    if (x == 0 && z == 0) return {};
    float len = std::sqrt(x * x + z * z);
    float tilt = in.key_shift ? light_tilt : 1.0f;
    return {x / len * tilt, z / len * tilt};
}

JoystickValue Joystick::value() const {
    if (!active_and_enabled()) return {};
    if (script_held()) return {script_x, script_z};
    const InputState* in = world().service<InputState>();
    return in ? from_devices(*in) : JoystickValue{};
}

bool Joystick::keys_steer() const {
    const InputState* in = world().service<InputState>();
    if (!active_and_enabled() || script_held() || !in || in->drag_active) return false;
    if (clamp_length(in->stick_x, in->stick_y).magnitude() > stick_dead_zone) return false;
    return in->key_up || in->key_down || in->key_left || in->key_right;
}

JoystickView Joystick::view() const {
    JoystickView v;
    const InputState* in = world().service<InputState>();
    if (!active_and_enabled() || script_held() || !in || !in->drag_active) return v;
    v.shown = true;
    v.base = in->drag_origin;
    v.radius = drag_length(*in);
    // The drag outranks the other devices, so value() is the drag's own, and its length of at most
    // 1 keeps the knob within the rim.
    ScreenPoint k = knob_offset();
    v.knob = {v.base.x + k.x, v.base.y + k.y};
    v.waiting = true;
    if (const auto* motors = Roster<CharacterMotor>::of(world()))
        for (const CharacterMotor* m : *motors)
            if (m && m->joystick.get() == this) v.waiting = false;
    return v;
}

float Joystick::drag_length() const {
    const InputState* in = world().service<InputState>();
    // Without an input service the default state's scale applies.
    return in ? drag_length(*in) : drag_length(InputState{});
}

ScreenPoint Joystick::knob_offset() const {
    JoystickValue v = value();
    const float r = drag_length();
    return {v.x * r, -v.z * r};
}

QS_REGISTER_COMPONENT(Joystick)

}  // namespace qs
