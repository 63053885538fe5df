#include "engine/input/character_motor.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/input/camera_relative.h"

namespace qs {

void CharacterMotor::fields(Fields& f) {
    QS_SETTING(f, joystick);
    QS_SETTING(f, camera);
    QS_SETTING(f, forward_speed, .min = 0, .unit = "m/s");
    QS_SETTING(f, turn_speed);
}

void CharacterMotor::find_joystick() {
    if (!joystick) joystick = world().find_component<Joystick>();
}

void CharacterMotor::on_enable() { find_joystick(); }

// Objects loaded with the scene wake one after another; by now all of them are up.
void CharacterMotor::start() { find_joystick(); }

void CharacterMotor::on_disable() {
    direction_ = {};
    if (velocity_sink) velocity_sink({});
}

float CharacterMotor::camera_yaw() const {
    const GameObject* cam = camera.get();
    return cam ? ground_yaw(*cam) : 0.0f;
}

void CharacterMotor::update() {
    Joystick* j = joystick.get();
    step(j ? j->value() : JoystickValue{}, world().delta_time());
}

void CharacterMotor::step(JoystickValue input, double dt) {
    direction_ = joystick_to_world(input, camera_yaw());
    if (direction_.length_squared() > 1e-10f) face(direction_, dt);
    Vec3 v = velocity();
    if (velocity_sink) velocity_sink(v);
    else if (dt > 0 && v.length_squared() > 0) object().set_position(object().position() + v * static_cast<float>(dt));
}

// The character turns about the vertical only; it stays upright whatever it faced.
void CharacterMotor::face(Vec3 d, double dt) {
    float want = std::atan2(d.x, d.z) * kRadToDeg;
    Vec3 f = object().forward();
    float have = f.x * f.x + f.z * f.z > 1e-12f ? std::atan2(f.x, f.z) * kRadToDeg : want;
    float delta = std::remainder(want - have, 360.0f);
    if (turn_speed > 0) {
        float max_step = turn_speed * static_cast<float>(dt);
        if (delta > max_step) delta = max_step;
        if (delta < -max_step) delta = -max_step;
    }
    if (delta == 0) return;
    object().set_rotation(Quat::euler(0, have + delta, 0));
}

Vec3 CharacterMotor::local_move_direction() const { return object().rotation().conjugate() * direction_; }

}  // namespace qs
