/*
 * Maps points between the world and the screen for a parallel view. Both directions take their
 * scale from half_height_for(), so they agree for one screen size, whereas view() hands out
 * orthographic_size without the widening for narrow screens.
 */
#include "engine/input/ortho_camera.h"

#include "engine/core/game_object.h"
#include "engine/core/registry.h"
#include "engine/core/roster.h"

namespace qs {

QS_ROSTER(OrthoCamera)

void OrthoCamera::on_enable() { Roster<OrthoCamera>::join(*this); }
void OrthoCamera::on_disable() { Roster<OrthoCamera>::leave(*this); }

void OrthoCamera::fields(Fields& f) {
    QS_SETTING(f, orthographic_size, .min = 0, .unit = "m");
    QS_SETTING(f, near_clip);
    QS_SETTING(f, far_clip);
    QS_SETTING(f, background);
    QS_SETTING(f, depth);
}

OrthoCamera::View OrthoCamera::view() const {
    return {object().position(), object().rotation(), orthographic_size, near_clip, far_clip};
}

float OrthoCamera::half_height_for(float aspect) const {
    constexpr float kNarrowest = 4.0f / 3;
    // With size 5 and aspect 0.5 this gives 13.33, so half the width is 6.67, the same as at 4:3.
    return aspect > 0 && aspect < kNarrowest ? orthographic_size * kNarrowest / aspect : orthographic_size;
}

Vec3 OrthoCamera::screen_to_world(float x, float y, float width, float height) const {
    if (width <= 0 || height <= 0) return object().position();
    float half_h = half_height_for(width / height);
    float half_w = half_h * width / height;
    float u = (x / width) * 2 - 1, v = 1 - (y / height) * 2;
    const GameObject& o = object();
    return o.position() + o.right() * (u * half_w) + o.up() * (v * half_h) + o.forward() * near_clip;
}

OrthoCamera::Projected OrthoCamera::world_to_screen(Vec3 p, float width, float height, Vec3 eye) const {
    // A screen without area gives zeros, per_metre included, so check it before dividing by it.
    if (width <= 0 || height <= 0) return {};
    // A parallel view: the point's offsets along the camera's right and up axes.
    const float per_metre = height / 2 / half_height_for(width / height);
    const Vec3 d = p - eye;
    const GameObject& o = object();
    // Distance along the view axis drops out. With size 5 on 1280 × 720 a metre spans 72 units, so
    // a point 1 m right of eye shows at x = 712.
    return {width / 2 + dot(d, o.right()) * per_metre, height / 2 - dot(d, o.up()) * per_metre, per_metre};
}

QS_REGISTER_COMPONENT(OrthoCamera)

}  // namespace qs
