#pragma once
// FollowCamera: keeps its object at a fixed offset from a target, easing towards it.
// By default the offset is taken from where the camera stands when it is enabled, so
// the game places the camera, enables the component, and the framing holds. Disabled,
// the camera stays where it is. Changing the target keeps the offset: the camera pans.
// It moves in late update, after the target moved in its frame update.

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/math.h"

namespace qs {

class FollowCamera : public Component {
    QS_COMPONENT(FollowCamera)
public:
    Ref<GameObject> target;
    Vec3 offset;                     ///< Camera minus target, in world axes. [Unit: m]
    bool offset_from_enable = true;  ///< false: keep the offset set in data.
    // How quickly the camera closes the gap: the fraction left after t seconds is
    // exp(-smoothing t). 0 or less: rigidly at target + offset. [Unit: 1/s]
    float smoothing = 8;

    void fields(Fields& f) override;
    void on_enable() override;
    void late_update() override;

    void set_target(GameObject* t) { target = t; }
    // Where the camera heads for; its own position when there is no target.
    Vec3 goal() const;
    void snap();
};

}  // namespace qs
