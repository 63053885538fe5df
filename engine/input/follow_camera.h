#pragma once
// FollowCamera: keeps its object at a fixed offset from a target, easing towards it.
// By default the offset is taken from where the camera stands when it is enabled, so
// the game places the camera, enables the component, and the framing holds. Disabled,
// the camera stays where it is. Changing the target keeps the offset: the camera pans.
// It moves in late update, after the target moved in its frame update.
//
// Two things on top of the offset, both in the view's own plane so the angle and the
// zoom stay as the game sets them: it looks ahead of a moving target (lead), and with
// keep_clear it slides so that what is watched (CameraWatch) stays clear of the HUD's
// keep-out rectangles (KeepOut) on the world's UI screen.

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/ui/keep_out.h"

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
    // How far ahead of a target moving at lead_speed or faster the camera looks, along
    // its motion on the ground; slower, proportionally less. 0: no lead. [Unit: m]
    float lead = 0;
    float lead_speed = 4;            ///< [Unit: m/s] [Limit: > 0]
    float lead_smoothing = 2.5f;     ///< How quickly the lead turns with the motion. [Unit: 1/s]
    bool keep_clear = false;         ///< Keep watched things clear of the HUD.
    bool frame_bounds = false;       ///< Show as much of the CameraBounds boxes across as fits.

    void fields(Fields& f) override;
    void on_enable() override;
    void late_update() override;

    void set_target(GameObject* t) { target = t; }
    // Where the camera heads for; its own position when there is no target.
    Vec3 goal() const;
    void snap();
    // The lead in use now. [Unit: m]
    Vec3 current_lead() const { return lead_now_; }

private:
    void follow_lead(const GameObject& t, float dt);
    // Moves the camera in its view plane so the watched things are clear of the HUD.
    void keep_watched_clear(const GameObject& t);
    // Moves it across its view to show as much of the bounds as the screen holds.
    void show_bounds();
    void slide(Vec2 shift);  ///< Everything moves by shift on the screen. [Unit: reference px]

    Vec3 lead_now_;
    Vec3 last_target_position_;
    HandleId last_target_;
    ScreenFrame frame_;
};

}  // namespace qs
