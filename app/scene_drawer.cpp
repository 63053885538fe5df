#include "app/scene_drawer.h"

#include <utility>

#include "engine/core/game_object.h"
#include "engine/gfx/draw_system.h"
#include "engine/input/camera_projection.h"
#include "engine/input/ortho_camera.h"

namespace qs::app {

namespace {

render::vec3 v(Vec3 a) { return {a.x, a.y, a.z}; }
render::quat q(Quat a) { return {a.x, a.y, a.z, a.w}; }

}  // namespace

void SceneDrawer::fill(World& world, render::DrawList& list) {
    if (const DrawSystem* draw = world.service<DrawSystem>()) draw->fill(list);
    else list.clear();
}

render::Camera SceneDrawer::camera(World& world, float aspect) {
    const OrthoCamera* pick = drawn_camera(world);
    render::Camera out;
    out.aspect = aspect;
    if (!pick) return render::Camera::look_at({16, 13, -17}, {0, 0, 0}, 9, aspect);
    const GameObject& eye = pick->object();
    out.orthographic_size = pick->half_height_for(aspect);
    // A view made taller for an upright screen would start below the ground at its
    // lower edge; a parallel view looks the same from anywhere along its axis, so the
    // eye steps back by twice what the view grew.
    out.position = v(eye.position() - eye.forward() * (2 * (out.orthographic_size - pick->orthographic_size)));
    out.rotation = q(eye.rotation());
    out.near_plane = pick->near_clip;
    out.far_plane = pick->far_clip;
    return out;
}

void SceneDrawer::capture(World& world, float aspect) {
    if (current(world)) return;
    frame_ = world.frame_count();
    std::swap(before_, last_);
    if (const DrawSystem* draw = world.service<DrawSystem>()) {
        draw->fill(last_);
    } else {
        last_.list.clear();
        last_.ranges.clear();
    }
    last_.camera = camera(world, aspect);
    frames_ = std::min(frames_ + 1, 2);
}

render::Camera SceneDrawer::blended(float t, render::DrawList& list) {
    return render::blend(frames_ > 1 ? before_ : last_, last_, t, list);
}

}  // namespace qs::app
