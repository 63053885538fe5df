/*
 * Turns text commands into orders and carries them out through a joystick's script value.
 * command(), stick() and go_to() only store the order, replacing the one before; nothing steers
 * until update() runs. A goto needs update() every frame, because wanted() aims afresh from the
 * player's position and the camera's yaw. x_ and z_ hold a tilt in stick mode but a world point in
 * go_to mode, so read them together with mode_.
 */
#include "engine/input/script_steer.h"

#include <cmath>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/number_text.h"
#include "engine/input/camera_relative.h"
#include "engine/input/character_motor.h"
#include "engine/input/joystick.h"

namespace qs {

namespace {

// The words are views into s and last only as long as its text does.
std::vector<std::string_view> words(std::string_view s) {
    std::vector<std::string_view> out;
    std::size_t i = 0;
    while (i < s.size()) {
        while (i < s.size() && (s[i] == ' ' || s[i] == '\t')) ++i;
        std::size_t j = i;
        while (j < s.size() && s[j] != ' ' && s[j] != '\t') ++j;
        if (j > i) out.push_back(s.substr(i, j - i));
        i = j;
    }
    return out;
}

bool number(std::string_view w, float& out) {
    if (!w.empty() && w[0] == '+') w.remove_prefix(1);
    // Refusing NaN here matters: it would slip through the range check on stick values, since
    // comparing it with 1 is false.
    return parse_number(w, out) && std::isfinite(out);
}

bool fail(std::string* error, std::string text) {
    if (error) *error = std::move(text);
    return false;
}

}  // namespace

bool ScriptSteer::command(std::string_view text, std::string* error) {
    std::vector<std::string_view> w = words(text);
    if (w.empty()) return fail(error, "empty command");
    float x = 0, z = 0;
    if (w[0] == "stick") {
        if (w.size() != 3 || !number(w[1], x) || !number(w[2], z)) return fail(error, "expected: stick X Z");
        // Each axis is checked alone, so "stick 1 1" is accepted and the joystick shortens it to
        // about (0.71, 0.71).
        if (std::fabs(x) > 1 || std::fabs(z) > 1) return fail(error, "stick values must lie in -1..1");
        stick(x, z);
        return true;
    }
    if (w[0] == "goto") {
        if (w.size() != 4 || !number(w[1], x) || !number(w[2], z)) return fail(error, "expected: goto X Z crouch|run");
        if (w[3] == "crouch") go_to(x, z, Pace::crouch);
        else if (w[3] == "run") go_to(x, z, Pace::run);
        else return fail(error, "goto pace must be crouch or run, not '" + std::string(w[3]) + "'");
        return true;
    }
    return fail(error, "unknown steering command '" + std::string(w[0]) + "'");
}

void ScriptSteer::stick(float x, float z) {
    mode_ = Mode::stick;
    x_ = x;
    z_ = z;
    arrived_ = false;
}

void ScriptSteer::go_to(float x, float z, Pace pace) {
    mode_ = Mode::go_to;
    x_ = x;
    z_ = z;
    tilt_ = pace == Pace::crouch ? kCrouchTilt : pace == Pace::walk ? kWalkTilt : kRunTilt;
    arrived_ = false;
}

void ScriptSteer::update(Joystick& joystick, const GameObject& player, float yaw) {
    switch (mode_) {
        case Mode::idle: return;
        case Mode::stick:
            joystick.set_script_value(x_, z_);
            mode_ = Mode::idle;  // held by the joystick until the next command
            return;
        case Mode::go_to: {
            // On arrival this is (0, 0), and writing it hands the joystick back to the devices.
            // The mode is idle by then, so later updates leave the joystick alone.
            JoystickValue v = wanted(player, yaw);
            joystick.set_script_value(v.x, v.z);
            return;
        }
    }
}

JoystickValue ScriptSteer::wanted(const GameObject& player, float yaw) {
    if (mode_ != Mode::go_to) return {};
    Vec3 p = player.position();
    Vec3 d{x_ - p.x, 0, z_ - p.z};
    float dist = d.length();
    // Tested before the division by dist below, which also covers a player standing exactly on the
    // target when arrive_distance is 0 or more.
    if (dist <= arrive_distance) {
        mode_ = Mode::idle;
        arrived_ = true;
        return {};
    }
    // Scales the way to the target to the pace's tilt, however far it is: 3 m and 4 m away gives
    // (0.6, 0.8) times tilt_, then turned into the camera's frame.
    return world_to_joystick(d * (tilt_ / dist), yaw);
}

void ScriptSteer::update(CharacterMotor& motor) {
    // A motor without a joystick leaves the order pending.
    if (Joystick* j = motor.joystick.get()) update(*j, motor.object(), motor.camera_yaw());
}

}  // namespace qs
