#include "engine/input/follow_camera.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/registry.h"
#include "engine/core/roster.h"
#include "engine/core/world.h"
#include "engine/input/camera_watch.h"
#include "engine/input/ortho_camera.h"

namespace qs {

void FollowCamera::fields(Fields& f) {
    QS_SETTING(f, target);
    QS_SETTING(f, offset);
    QS_SETTING(f, offset_from_enable);
    QS_SETTING(f, smoothing);
    QS_SETTING(f, lead, .min = 0, .unit = "m");
    QS_SETTING(f, lead_speed, .min = 0.01, .unit = "m/s");
    QS_SETTING(f, lead_smoothing, .min = 0);
    QS_SETTING(f, keep_clear);
    QS_SETTING(f, frame_bounds);
}

void FollowCamera::on_enable() {
    if (offset_from_enable)
        if (GameObject* t = target.get()) offset = object().position() - t->position();
    lead_now_ = {};
    last_target_ = {};
}

Vec3 FollowCamera::goal() const {
    GameObject* t = target.get();
    return t ? t->position() + offset + lead_now_ : object().position();
}

void FollowCamera::snap() {
    if (target) object().set_position(goal());
}

void FollowCamera::follow_lead(const GameObject& t, float dt) {
    const Vec3 here = t.position();
    // A new target, or one that jumped (a dive, a respawn), has no motion to lead.
    const bool fresh = !(last_target_ == t.handle()) || distance(here, last_target_position_) > 3;
    if (fresh) lead_now_ = {};
    if (!fresh && dt > 0 && lead > 0) {
        Vec3 v = (here - last_target_position_) * (1 / dt);
        v.y = 0;
        const float speed = v.length();
        const Vec3 want = speed > 0.2f ? v * (lead * std::min(1.0f, speed / lead_speed) / speed) : Vec3{};
        lead_now_ = lead_now_ + (want - lead_now_) * (1 - std::exp(-lead_smoothing * dt));
    }
    last_target_ = t.handle();
    last_target_position_ = here;
}

void FollowCamera::late_update() {
    GameObject* t = target.get();
    if (!t) return;
    follow_lead(*t, static_cast<float>(world().delta_time()));
    Vec3 want = goal();
    if (smoothing <= 0) {
        object().set_position(want);
    } else {
        float keep = std::exp(-smoothing * static_cast<float>(world().delta_time()));
        Vec3 here = object().position();
        object().set_position(want + (here - want) * keep);
    }
    // The level first, then what must be seen: a watched thing wins over empty ground.
    if (frame_bounds) show_bounds();
    if (keep_clear) keep_watched_clear(*t);
}

void FollowCamera::show_bounds() {
    const OrthoCamera* cam = object().get_component<OrthoCamera>();
    const auto* boxes = Roster<CameraBounds>::of(world());
    if (!cam || !boxes) return;
    const Rect s = ui_screen_rect(world());
    const Vec3 eye = object().position();
    float left = 1e30f, right = -1e30f;
    for (const CameraBounds* box : *boxes) {
        if (!box) continue;
        for (int i = 0; i < 8; ++i) {
            const OrthoCamera::Projected p = cam->world_to_screen(box->corner(i), s.w, s.h, eye);
            left = std::min(left, p.x);
            right = std::max(right, p.x);
        }
    }
    if (left > right) return;
    // Never at the cost of the player: the followed thing stays well inside the screen,
    // so the ground round it shows on every side.
    const OrthoCamera::Projected t = cam->world_to_screen(target.get()->position(), s.w, s.h, eye);
    const float margin = 0.3f * std::min(s.w, s.h);
    auto along = [margin](float lo, float hi, float size, float at) {
        float move = 0;
        if (hi - lo <= size) move = size / 2 - (lo + hi) / 2;
        else if (lo > 0) move = -lo;
        else if (hi < size) move = size - hi;
        return std::clamp(move, std::min(0.0f, margin - at), std::max(0.0f, size - margin - at));
    };
    // Across only: up and down the view runs along the level, where the follow and its
    // lead show the way ahead.
    slide({along(left, right, s.w, t.x), 0});
}

void FollowCamera::slide(Vec2 shift) {
    if (shift.x == 0 && shift.y == 0) return;
    const OrthoCamera* cam = object().get_component<OrthoCamera>();
    const Rect s = ui_screen_rect(world());
    // The camera moves against the picture: right on the screen is the camera's left.
    const float per_metre = s.h / 2 / cam->half_height_for(s.w / s.h);
    object().set_position(object().position() + object().right() * (-shift.x / per_metre) + object().up() * (shift.y / per_metre));
}

void FollowCamera::keep_watched_clear(const GameObject& t) {
    const OrthoCamera* cam = object().get_component<OrthoCamera>();
    if (!cam) return;
    frame_.gather(world());
    const Rect s = frame_.screen();
    const Vec3 eye = object().position();
    // shift: how far everything moves on the screen. [Unit: reference px]
    Vec2 shift;
    auto seen = [&](const CameraWatch& w, float& r) {
        OrthoCamera::Projected p = cam->world_to_screen(w.point(), s.w, s.h, eye);
        r = w.radius * p.per_metre;
        return Vec2{s.x + p.x + shift.x, s.y + p.y + shift.y};
    };
    // What is followed is moved clear whenever it shows; a camera that pans to it
    // from afar brings it in smoothly first.
    const CameraWatch* followed = t.get_component<CameraWatch>();
    float fr = 0;
    if (followed && followed->active_and_enabled()) {
        Vec2 p = seen(*followed, fr);
        if (frame_.on_screen(p, fr) && !frame_.clear(p, fr)) {
            Vec2 m = frame_.clearing_move(p, fr);
            shift = {shift.x + m.x, shift.y + m.y};
        }
    } else {
        followed = nullptr;
    }
    // A move for one watched thing must not put another that is fine now under the HUD.
    const auto* watched = Roster<CameraWatch>::of(world());
    auto fine = [&](Vec2 p, float r) { return !frame_.on_screen(p, r) || frame_.clear(p, r); };
    auto keeps_others_fine = [&](const CameraWatch* moving, Vec2 m) {
        if (!watched) return true;
        for (const CameraWatch* o : *watched) {
            if (!o || o == moving) continue;
            float r = 0;
            Vec2 p = seen(*o, r);
            const Vec2 q{p.x + m.x, p.y + m.y};
            if (fine(p, r) && !fine(q, r)) return false;
            // Out of view is fine for the exit, never for the figure followed: a move that
            // takes the exit off the screen must not take the player with it.
            if (o == followed && frame_.free(p, r) && !frame_.free(q, r)) return false;
        }
        return true;
    };
    if (watched)
        for (const CameraWatch* w : *watched) {
            if (!w || w == followed) continue;
            float r = 0;
            Vec2 p = seen(*w, r);
            if (fine(p, r)) continue;
            // Into the clear or out of view, whichever is the smallest move allowed.
            auto len = [](Vec2 v) { return v.x * v.x + v.y * v.y; };
            Vec2 in = frame_.clearing_move(p, r), outs[4];
            frame_.leaving_moves(p, r, outs);
            const Vec2* m = frame_.free({p.x + in.x, p.y + in.y}, r) && keeps_others_fine(w, in) ? &in : nullptr;
            for (const Vec2& out : outs)
                if ((!m || len(out) < len(*m)) && keeps_others_fine(w, out)) {
                    m = &out;
                    break;
                }
            if (m) shift = {shift.x + m->x, shift.y + m->y};
        }
    slide(shift);
}

QS_REGISTER_COMPONENT(FollowCamera)

}  // namespace qs
