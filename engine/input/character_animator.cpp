/*
 * Copies the motor's movement into animator parameters once per update, then calls a hook for
 * derived classes. Both references must resolve first; until they do, an update changes nothing,
 * and the stored speed keeps its last value.
 */
#include "engine/input/character_animator.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/registry.h"

namespace qs {

void CharacterAnimator::fields(Fields& f) {
    QS_SETTING(f, motor);
    QS_SETTING(f, animator);
    QS_SETTING(f, speed_parameter);
    QS_SETTING(f, vertical_parameter);
    QS_SETTING(f, horizontal_parameter);
}

void CharacterAnimator::on_enable() {
    // Only empty references are filled, so one set beforehand survives, and start() can safely
    // repeat this.
    if (!motor) motor = object().get_component<CharacterMotor>();
    if (!animator) animator = object().get_component_in_children<Animator>(true);
}

// Components added by code after this one are there by the first frame.
void CharacterAnimator::start() { on_enable(); }

void CharacterAnimator::update() {
    CharacterMotor* m = motor.get();
    Animator* a = animator.get();
    if (!m || !a) return;
    Vec3 local = m->local_move_direction();
    float speed = std::sqrt(local.x * local.x + local.z * local.z);
    // Stored before either virtual call, so an override reading movement_speed() gets this frame's
    // value.
    movement_speed_ = speed;
    write_parameters(*a, speed, local);
    animate(speed, local);
}

void CharacterAnimator::animate(float, Vec3) {}

void CharacterAnimator::write_parameters(Animator& a, float speed, Vec3 local) {
    if (!speed_parameter.empty()) a.set_float(speed_parameter, speed);
    if (!vertical_parameter.empty()) a.set_float(vertical_parameter, local.z);
    if (!horizontal_parameter.empty()) a.set_float(horizontal_parameter, local.x);
}

QS_REGISTER_COMPONENT(CharacterAnimator)

}  // namespace qs
