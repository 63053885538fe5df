/*
 * Turns the tilt of each frame into one Mode record and carries that record out. animate chooses
 * the record, and apply sets the motor speed, shows the signs and moves the camera size and sphere
 * radius part of the way to their targets. Because the easing works on the current values, a
 * change of mode needs no transition state. The base class's fields and start run first, and the
 * sphere is given its idle radius before that, in awake.
 */
#include "game/puzzles/PlayerCharacterAnimator.h"

#include "engine/core/registry.h"
#include "engine/anim/animator.h"
#include "engine/core/world.h"
#include "game/core/AudioManager.h"
#include "game/core/GlobalStringsContainer.h"
#include "game/flow/PlayerOptions.h"

namespace qs::game {

namespace {

// When the audio manager yields no instance the sound is skipped, so a footstep event needs no
// check of its own.
void play(const char* sound) {
    if (auto* one = AudioManager::instance.use()) one->PlaySound(sound);
}

}  // namespace

void PlayerCharacterAnimator::fields(Fields& f) {
    CharacterAnimator::fields(f);
    QS_SETTING(f, MainCamera);
    QS_SETTING(f, CrouchModeIndicator);
    QS_SETTING(f, RunModeIndicator);
    QS_SETTING(f, PlayerDetectionCircle);
    QS_STATE(f, speed);
    const FieldSpec speed_rule{.min = 0, .unit = "m/s", .fixed = true}, size_rule{.min = 0, .unit = "m", .fixed = true};
    QS_SETTING(f, CrouchSpeed, speed_rule);
    QS_SETTING(f, RunSpeed, speed_rule);
    QS_SETTING(f, PowerRunSpeed, speed_rule);
    QS_SETTING(f, IdleCameraSize, size_rule);
    QS_SETTING(f, MovingCameraSize, size_rule);
    QS_SETTING(f, PowerCameraSize, size_rule);
    QS_SETTING(f, DeadCameraSize, size_rule);
    QS_SETTING(f, IdleDetectionRadius, size_rule);
    QS_SETTING(f, CrouchDetectionRadius, size_rule);
    QS_SETTING(f, RunDetectionRadius, size_rule);
    QS_SETTING(f, PowerDetectionRadius, size_rule);
}

void PlayerCharacterAnimator::messages(Messages& m) {
    m.method("LeftFootStep", [this] { LeftFootStep(); }).method("RightFootStep", [this] { RightFootStep(); });
}

void PlayerCharacterAnimator::LeftFootStep() { play(GlobalStringsContainer::LeftFootStepSound); }
void PlayerCharacterAnimator::RightFootStep() { play(GlobalStringsContainer::RightFootStepSound); }

void PlayerCharacterAnimator::animate(float tilt, Vec3) {
    speed = tilt;
    // Death is tested first so that it overrides any tilt. Power run must also stay ahead of plain
    // run: at tilt 0.95 in power mode both conditions hold, and the first match wins.
    const bool dead = animator && animator->get_bool("IsDead");
    //                   motor          crouch run    camera                   sphere
    if (dead) apply({-1, false, false, DeadCameraSize, 0.7f, 0, 0});
    else if (speed <= 0.001f) apply({-1, false, false, IdleCameraSize, 0.003f, IdleDetectionRadius, 0.5f});
    else if (speed >= 0.002f && speed < 0.9f) apply({CrouchSpeed, true, false, MovingCameraSize, 0.07f, CrouchDetectionRadius, 0.5f});
    else if (speed >= 0.9f && PlayerInPowerMode) apply({PowerRunSpeed, false, true, PowerCameraSize, 0.07f, PowerDetectionRadius, 0.5f});
    else if (speed >= 0.9f) apply({RunSpeed, false, true, MovingCameraSize, 0.07f, RunDetectionRadius, 0.5f});
}

// Easing is a share of the remaining gap per call. With ease 0.07 a camera at 15 heading for 5
// goes to 14.3, then 13.649; with ease 0.5 a sphere at 1.0 heading for 1.5 goes to 1.25, then
// 1.375.
void PlayerCharacterAnimator::apply(const Mode& mode) {
    if (mode.motor_speed >= 0 && motor) motor->forward_speed = mode.motor_speed;
    // A sign tells the pace of a player who moves: none while the player is held (won,
    // dying, a lesson's pause) or the game stands still under a panel.
    const bool moving = motor && motor->enabled() && world().time_scale() > 0;
    show_signs(moving && mode.crouch_sign, moving && mode.run_sign);
    // Reduced motion leaves the camera size alone in all modes, while the motor, signs and sphere
    // still follow the mode.
    if (OrthoCamera* cam = MainCamera.get(); cam && !reduced_motion_)
        cam->orthographic_size += (mode.camera_size - cam->orthographic_size) * mode.camera_ease;
    if (SphereCollider* sphere = PlayerDetectionCircle.get(); sphere && mode.radius_ease > 0)
        sphere->set_radius(sphere->radius + (mode.radius - sphere->radius) * mode.radius_ease);
}

// Before any physics step, so that guards meet the sphere at its idle size from the first.
void PlayerCharacterAnimator::awake() {
    if (SphereCollider* sphere = PlayerDetectionCircle.get()) sphere->set_radius(IdleDetectionRadius);
}

void PlayerCharacterAnimator::start() {
    CharacterAnimator::start();
    reduced_motion_ = options::on(*this, options::ReducedMotion);
}

void PlayerCharacterAnimator::show_signs(bool crouch, bool run) {
    if (CrouchModeIndicator) CrouchModeIndicator->set_active(crouch);
    if (RunModeIndicator) RunModeIndicator->set_active(run);
}

// A player put away at the exit has no pace to show.
void PlayerCharacterAnimator::on_disable() { show_signs(false, false); }

QS_REGISTER_COMPONENT(PlayerCharacterAnimator)

}  // namespace qs::game
