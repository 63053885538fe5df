#include "engine/input/ortho_camera.h"

#include "engine/core/game_object.h"

namespace qs {

void OrthoCamera::fields(Fields& f) {
    f("orthographic_size", orthographic_size);
    f("near_clip", near_clip);
    f("far_clip", far_clip);
    f("background", background);
    f("depth", depth);
}

OrthoCamera::View OrthoCamera::view() const {
    return {object().position(), object().rotation(), orthographic_size, near_clip, far_clip};
}

Vec3 OrthoCamera::screen_to_world(float x, float y, float width, float height) const {
    if (width <= 0 || height <= 0) return object().position();
    float half_w = orthographic_size * width / height;
    float u = (x / width) * 2 - 1, v = 1 - (y / height) * 2;
    const GameObject& o = object();
    return o.position() + o.right() * (u * half_w) + o.up() * (v * orthographic_size) + o.forward() * near_clip;
}

}  // namespace qs
