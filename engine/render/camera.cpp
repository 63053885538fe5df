/*
 * Builds the matrices of an orthographic camera and maps world points to pixels through them, with
 * view applied first and projection second.
 */
#include "engine/render/camera.h"

namespace qs::render {

Camera Camera::look_at(vec3 eye, vec3 target, float orthographic_size, float aspect) {
    Camera c;
    c.position = eye;
    c.rotation = look_rotation(target - eye);
    c.orthographic_size = orthographic_size;
    c.aspect = aspect;
    return c;
}

mat4 Camera::view() const {
    vec3 r = right(), u = up(), f = forward();
    mat4 v;
    // The last column moves the eye to the origin by projecting position on each axis. The third
    // row is negated because eye space looks down -Z.
    v.at(0, 0) = r.x; v.at(0, 1) = r.y; v.at(0, 2) = r.z; v.at(0, 3) = -dot(r, position);
    v.at(1, 0) = u.x; v.at(1, 1) = u.y; v.at(1, 2) = u.z; v.at(1, 3) = -dot(u, position);
    v.at(2, 0) = -f.x; v.at(2, 1) = -f.y; v.at(2, 2) = -f.z; v.at(2, 3) = dot(f, position);
    return v;
}

mat4 Camera::projection() const {
    float h = orthographic_size, w = orthographic_size * aspect;
    return ortho(-w, w, -h, h, near_plane, far_plane);
}

vec3 world_to_pixel(const Camera& camera, vec3 world, int width, int height) {
    vec4 clip = camera.view_projection().transform(vec4{world.x, world.y, world.z, 1});
    float inv_w = clip.w != 0 ? 1.0f / clip.w : 1.0f;
    float nx = clip.x * inv_w, ny = clip.y * inv_w, nz = clip.z * inv_w;
    // Clip y points up and pixel y down, hence the flip: clip (0, 0) on 1920 by 1080 lands at
    // (960, 540).
    return {(nx * 0.5f + 0.5f) * static_cast<float>(width), (0.5f - ny * 0.5f) * static_cast<float>(height),
            nz * 0.5f + 0.5f};
}

}  // namespace qs::render
