/*
 * Decides at the press whether a finger belongs to the UI or to the joystick drag, and holds that
 * choice in on_ui_ and the input's drag_active until the release.
 */
#include "app/touch_router.h"

namespace qs::app {

void TouchRouter::down(World& world, InputState& in, const UiViewport& view, Vec2 p) {
    in.device = InputDevice::touch;
    in.points_per_dp = view.scale * kReferencePerDp;
    held_ = true;
    on_ui_ = ui_.pointer_down(world, view, p);
    if (on_ui_) return;
    // Anywhere else a drag steers the on-screen joystick.
    in.drag_active = true;
    in.drag_origin = {p.x, p.y};
    in.drag_position = {p.x, p.y};
}

void TouchRouter::move(World& world, InputState& in, const UiViewport& view, Vec2 p) {
    ui_.pointer_move(world, view, p);
    if (in.drag_active) in.drag_position = {p.x, p.y};
    in.points_per_dp = view.scale * kReferencePerDp;
}

// on_ui_ is read before it is cleared: the UI hears of a release only when it took the press.
void TouchRouter::up(World& world, InputState& in, const UiViewport& view, Vec2 p) {
    if (on_ui_) ui_.pointer_up(world, view, p);
    on_ui_ = false;
    held_ = false;
    in.drag_active = false;
}

}  // namespace qs::app
