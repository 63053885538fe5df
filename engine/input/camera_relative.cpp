/*
 * Turns a camera's facing into a ground yaw, and uses such a yaw to rotate stick input into world
 * directions and back.
 */
#include "engine/input/camera_relative.h"

#include <cmath>

#include "engine/core/game_object.h"

namespace qs {

float ground_yaw(const GameObject& camera) {
    Vec3 f = camera.forward();
    f.y = 0;
    if (f.length_squared() < 1e-6f) {
        f = camera.up();
        f.y = 0;
    }
    if (f.length_squared() < 1e-12f) return 0;
    return std::atan2(f.x, f.z) * kRadToDeg;
}

Vec3 joystick_to_world(JoystickValue v, float yaw) {
    float s = std::sin(yaw * kDegToRad), c = std::cos(yaw * kDegToRad);
    // Perpendicular unit axes keep the input's length: at yaw 90, forward is +X and right is -Z.
    Vec3 forward{s, 0, c}, right{c, 0, -s};
    return right * v.x + forward * v.z;
}

JoystickValue world_to_joystick(Vec3 d, float yaw) {
    float s = std::sin(yaw * kDegToRad), c = std::cos(yaw * kDegToRad);
    Vec3 forward{s, 0, c}, right{c, 0, -s};
    return {dot(d, right), dot(d, forward)};
}

}  // namespace qs
