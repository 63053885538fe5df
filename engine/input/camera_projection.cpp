/*
 * Chooses one camera from the world's roster and maps world points through it into the UI's screen
 * rectangle. The choice is made again on each call, so no camera pointer is held between calls.
 * Asking for the focus goes through the same projection, and without a camera it returns false,
 * leaving the outputs untouched.
 */
#include "engine/input/camera_projection.h"

#include "engine/core/roster.h"
#include "engine/input/follow_camera.h"
#include "engine/input/ortho_camera.h"

namespace qs {

OrthoCamera* drawn_camera(const World& world) {
    OrthoCamera* pick = nullptr;
    if (const auto* cameras = Roster<OrthoCamera>::of(world))
        for (OrthoCamera* cam : *cameras) {
            if (!cam) continue;
            // At equal depth only a tagged camera displaces an untagged one; otherwise the earlier
            // in the roster stays.
            if (!pick || cam->depth > pick->depth ||
                (cam->depth == pick->depth && cam->object().compare_tag("MainCamera") &&
                 !pick->object().compare_tag("MainCamera")))
                pick = cam;
        }
    return pick;
}

bool CameraProjection::project(Vec3 p, Vec2& at, float& per_metre) const {
    const OrthoCamera* cam = drawn_camera(world_);
    if (!cam) return false;
    const Rect s = ui_screen_rect(world_);
    const OrthoCamera::Projected q = cam->world_to_screen(p, s.w, s.h);
    at = {s.x + q.x, s.y + q.y};
    per_metre = q.per_metre;
    return true;
}

bool CameraProjection::focus(Vec2& at) const {
    const OrthoCamera* cam = drawn_camera(world_);
    const FollowCamera* follow = cam ? cam->object().get_component<FollowCamera>() : nullptr;
    const GameObject* target = follow ? follow->target.get() : nullptr;
    float per_metre = 0;
    return target && project(target->position(), at, per_metre);
}

}  // namespace qs
