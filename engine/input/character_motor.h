#pragma once
// CharacterMotor: moves its object on the ground from the joystick, relative to the
// camera's yaw, and turns it to face where it goes. Enabled = the player can move;
// disabling it stops the character at once. While enabled it is listed in the world's
// Roster<CharacterMotor> (the app steers the first one there).
//
// Each frame it moves the object by velocity × scaled time, writing its world position.
// When velocity_sink is set (a rigid body that integrates the motion), the motor hands
// it the velocity instead and writes no position; it still turns the object.
//
// Along walls: pushed into a solid collider at an angle, the character slides along it
// at the speed the stick asks for, turned along the wall, instead of the share that the
// angle and the wall's friction would leave it; pushed straight in, it stands. Walls
// are found by rays cast ahead from its middle and both sides, at knee and chest height.

#include <functional>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/input/joystick.h"

namespace qs {

class CharacterMotor : public Component {
    QS_COMPONENT(CharacterMotor)
public:
    Ref<Joystick> joystick;     ///< Empty: the scene's joystick, looked up when enabled.
    Ref<GameObject> camera;     ///< Empty: world axes (stick up = +Z).
    float forward_speed = 4;    ///< At full tilt. [Unit: m/s] [Limit: >= 0]
    float turn_speed = 720;     ///< [Unit: deg/s] 0 or less: faces the new direction at once.
    bool slide_along_walls = true;
    float body_radius = 0.3f;   ///< Half the character's width, for finding walls. [Unit: m] [Limit: > 0]
    // Keys steer in eight directions on the screen, and the camera looks along a diagonal
    // of the floor's grid, so a corridor runs a few degrees off each of them and a player
    // on keys scrapes its wall. Within this of a grid axis, keys steer along it.
    float key_grid_snap = 25;   ///< [Unit: deg] [Limit: 0..45] 0: keys steer as pressed.

    // Takes the horizontal velocity (y = 0) each frame, and zero when the motor is
    // disabled. [Unit: m/s]
    std::function<void(Vec3 velocity)> velocity_sink;

    void fields(Fields& f) override;
    void on_enable() override;
    void start() override;
    void on_disable() override;
    void update() override;

    // One step from a given input; update is step(joystick value, scaled frame time).
    void step(JoystickValue input, double dt);

    // Where the input steers, on the ground, as long as the tilt (0..1).
    Vec3 move_direction() const { return direction_; }
    // The same in the object's own frame (+Z ahead, +X to its right).
    Vec3 local_move_direction() const;
    float input_magnitude() const { return direction_.length(); }
    Vec3 velocity() const { return direction_ * forward_speed; }
    float speed() const { return input_magnitude() * forward_speed; }  ///< [Unit: m/s]
    float camera_yaw() const;

private:
    void find_joystick();
    JoystickValue along_grid(JoystickValue keys) const;
    void face(Vec3 direction, double dt);
    // The velocity turned along the wall it would push into, if there is one.
    Vec3 along_walls(Vec3 velocity, double dt) const;
    // The horizontal normal of the nearest solid ahead within reach, facing back.
    // A wall counts once the body's side is within touch of its face.
    bool wall_ahead(Vec3 direction, float reach, float touch, Vec3& normal) const;
    Vec3 direction_;
};

}  // namespace qs
