#include "game/level/ExitArrow.h"

#include <cmath>

#include "engine/core/registry.h"
#include "engine/core/world.h"
#include "engine/input/camera_watch.h"
#include "engine/input/ortho_camera.h"
#include "game/level/GameComplete.h"

namespace qs::game {

void ExitArrow::fields(Fields& f) {
    QS_SETTING(f, Pointer);
    QS_SETTING(f, EdgeInset, .min = 0, .unit = "points");
}

void ExitArrow::late_update() {
    GameObject* pointer = Pointer.get();
    if (!pointer) return;
    if (!exit_) exit_ = world().find_component<GameComplete>();
    if (!camera_)
        if (GameObject* c = world().find_with_tag("MainCamera")) camera_ = c->get_component<OrthoCamera>();
    const GameObject* player = world().find_with_tag("Player");
    auto* rt = pointer->get_component<RectTransform>();
    auto* image = pointer->get_component<Image>();
    if (!exit_ || !camera_ || !rt || !image || !player || !player->active_in_hierarchy()) {
        pointer->set_active(false);
        return;
    }
    const Rect s = ui_screen_rect(world());
    const OrthoCamera::Projected e = camera_->world_to_screen(exit_->object().position(), s.w, s.h);
    const float cx = s.w / 2, cy = s.h / 2, dx = e.x - cx, dy = e.y - cy;
    const float half_w = cx - EdgeInset, half_h = cy - EdgeInset;
    // Any of its pad on the screen: the exit itself shows the way (and an arrow at the
    // edge would lie over it).
    const auto* watch = exit_->object().get_component<CameraWatch>();
    const float pad = (watch ? watch->radius : 1.0f) * e.per_metre + 4;
    if (std::fabs(dx) <= cx + pad && std::fabs(dy) <= cy + pad) {
        pointer->set_active(false);
        return;
    }
    // Where the line from the middle of the screen to the exit crosses the inset edge.
    const float k = std::min(half_w / std::max(std::fabs(dx), 1e-3f), half_h / std::max(std::fabs(dy), 1e-3f));
    Vec2 at{s.x + cx + dx * k, s.y + cy + dy * k};
    // Clear of the buttons and counters there: the arrow must not hide them, nor they it.
    // Its own keep-out is left out rather than the arrow switched off and on each frame.
    frame_.gather(world(), pointer);
    const float r = std::max(rt->size.x, rt->size.y) / 2;
    Vec2 m = frame_.clearing_move(at, r);
    at = {at.x + m.x, at.y + m.y};
    pointer->set_active(true);
    rt->anchor = {0, 0};
    rt->pivot = {0.5f, 0.5f};
    const Rect base = rt->parent_rect();
    rt->offset = {at.x - base.x, at.y - base.y};
    image->angle = std::atan2(dy, dx) * 180.0f / 3.14159265f;
}

QS_REGISTER_COMPONENT(ExitArrow)

}  // namespace qs::game
