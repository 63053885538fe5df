// Keys along the floor's grid: the camera looks along a diagonal of the grid, so two keys
// held together run a few degrees off a corridor; within the snap they run along it.

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/world.h"
#include "engine/input/camera_relative.h"
#include "engine/input/character_motor.h"

namespace qs {
namespace {

struct KeysScene {
    World world;
    InputState in;
    Joystick& stick = world.create_object("ui").add_component<Joystick>();
    GameObject& camera = world.create_object("camera");
    CharacterMotor& motor = world.create_object("player").add_component<CharacterMotor>();
    KeysScene() {
        world.set_service<InputState>(&in);
        motor.camera = camera;
        motor.turn_speed = 0;
        camera.set_euler_angles({29.1f, -43.3f, 0});  // as the gameplay scene's camera
    }
    float heading() {
        world.frame(1.0 / 60);
        const Vec3 d = motor.move_direction();
        return std::atan2(d.x, d.z) * kRadToDeg;
    }
};

TEST(KeysAlongTheGrid, TwoKeysRunAlongTheCorridorAndOneKeyOrADragAsPressed) {
    KeysScene s;
    s.in.key_up = s.in.key_right = true;
    EXPECT_NEAR(s.heading(), 0, 1e-3) << "up and right: straight along +z, not 1.7 degrees off";
    s.in.key_right = false;
    s.in.key_left = true;
    EXPECT_NEAR(std::fabs(s.heading()), 90, 1e-3) << "up and left: along the other axis";
    s.in.key_left = false;
    EXPECT_NEAR(s.heading(), -43.3, 0.1) << "up alone: the screen's up, halfway between two axes";
    // The same screen direction by a drag keeps the finger's angle.
    s.in.key_up = false;
    s.in.drag_active = true;
    s.in.drag_origin = {100, 100};
    s.in.drag_position = {150, 50};
    EXPECT_NEAR(s.heading(), 1.7, 0.1);
    // The snap can be turned off.
    s.in.drag_active = false;
    s.in.key_up = s.in.key_right = true;
    s.motor.key_grid_snap = 0;
    EXPECT_NEAR(s.heading(), 1.7, 0.1);
}

}  // namespace
}  // namespace qs
