#pragma once
// How joystick input maps to the ground. With a camera looking down at the level,
// pushing the stick up moves the character towards the top of the screen: along the
// camera's forward direction laid flat on the ground. Yaw is in degrees about +Y,
// 0 = +Z, 90 = +X.

#include "engine/core/math.h"
#include "engine/input/joystick.h"

namespace qs {

class GameObject;

// Yaw of the camera's forward direction on the ground; for a camera that looks
// straight down, of its up direction (the top of the screen).
float ground_yaw(const GameObject& camera);

// A world direction on the ground (y = 0) as long as the input.
Vec3 joystick_to_world(JoystickValue input, float yaw_degrees);
// The input that moves along a ground direction; the inverse of the above.
JoystickValue world_to_joystick(Vec3 direction, float yaw_degrees);

}  // namespace qs
