/*
 * Adds the input components to the shared registry type by type, after the animation module's. A
 * new component of this module needs its own line in the list to be registered by this call.
 */
#include "engine/input/register_input.h"

#include "engine/anim/register_anim.h"
#include "engine/core/registry.h"
#include "engine/input/camera_watch.h"
#include "engine/input/character_animator.h"
#include "engine/input/character_motor.h"
#include "engine/input/follow_camera.h"
#include "engine/input/joystick.h"
#include "engine/input/ortho_camera.h"

namespace qs {

void register_input_components() {
    register_anim_components();
    auto& r = ComponentRegistry::get();
    r.add<Joystick>();
    r.add<CharacterMotor>();
    r.add<CharacterAnimator>();
    r.add<FollowCamera>();
    r.add<OrthoCamera>();
    r.add<CameraWatch>();
}

}  // namespace qs
