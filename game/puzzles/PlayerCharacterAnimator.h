#pragma once
// The player's character animator with the movement modes. How far the joystick is
// tilted picks the mode every frame, and the mode sets how fast the motor runs, how big
// the detection sphere that guards notice grows, and how far the camera zooms out:
//
//   mode        tilt             motor   sphere   camera
//   idle        <= 0.001         kept    1.0      15, slowly
//   crouch      0.002 to 0.9     2       0.8      5
//   run         >= 0.9           4       1.5      5
//   power run   >= 0.9, power    6       2.0      10
//   dead        "IsDead" set     kept    kept     5, quickly
//
// Between 0.001 and 0.002 nothing changes. Each value eases towards its target by a
// fixed fraction a frame, as the camera and the sphere always have. The motor speeds,
// camera sizes and radii are settings whose defaults are the table's: a template may
// change one (it is used, and the loader notes it), and the sphere starts at the idle
// radius, so the template gives it none of its own.

#include "engine/gfx/gfx.h"
#include "engine/input/character_animator.h"
#include "engine/input/ortho_camera.h"
#include "engine/physics/physics_components.h"

namespace qs::game {

class PlayerCharacterAnimator : public CharacterAnimator {
    QS_COMPONENT(PlayerCharacterAnimator)
public:
    // Power mode from a speed pad, one for the whole process; PlayerTrailController
    // switches it.
    static inline bool PlayerInPowerMode = false;

    Ref<OrthoCamera> MainCamera;
    Ref<GameObject> CrouchModeIndicator;
    Ref<GameObject> RunModeIndicator;
    Ref<SphereCollider> PlayerDetectionCircle;
    float speed = 0;  ///< the tilt this frame, 0 to 1

    float CrouchSpeed = 2;              ///< motor speed at a light tilt [Unit: m/s]
    float RunSpeed = 4;                 ///< at full tilt [Unit: m/s]
    float PowerRunSpeed = 6;            ///< at full tilt in power mode [Unit: m/s]
    float IdleCameraSize = 15;          ///< the camera's size the view widens to standing still [Unit: m]
    float MovingCameraSize = 5;         ///< crouching or running [Unit: m]
    float PowerCameraSize = 10;         ///< running in power mode [Unit: m]
    float DeadCameraSize = 5;           ///< closing in on a dead player [Unit: m]
    float IdleDetectionRadius = 1.0f;   ///< the detection sphere standing still [Unit: m]
    float CrouchDetectionRadius = 0.8f; ///< [Unit: m]
    float RunDetectionRadius = 1.5f;    ///< [Unit: m]
    float PowerDetectionRadius = 2.0f;  ///< [Unit: m]

    void fields(Fields& f) override;
    void messages(Messages& m) override;
    void awake() override;
    void on_disable() override;
    void start() override;

    // Footstep events of the walking and running clips.
    void LeftFootStep();
    void RightFootStep();

protected:
    void animate(float speed, Vec3 local_direction) override;

private:
    struct Mode {
        float motor_speed;   ///< < 0: keep the motor as it is
        bool crouch_sign, run_sign;
        float camera_size, camera_ease;
        float radius, radius_ease;  ///< radius_ease 0: keep the sphere as it is
    };
    void apply(const Mode& mode);
    void show_signs(bool crouch, bool run);
    bool reduced_motion_ = false;  // the player's option, read as the level starts
};

}  // namespace qs::game
