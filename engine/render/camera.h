#pragma once
// The orthographic camera the game looks through: high above the level, tilted down.

#include "engine/render/math.h"

namespace qs::render {

struct Camera {
    vec3 position{0, 20, -10};
    quat rotation = look_rotation({0, -2, 1});  ///< The camera looks along its local +Z.
    float orthographic_size = 8;  ///< Half the visible height. [Unit: m] [Limit: > 0]
    float aspect = 16.0f / 9.0f;  ///< Width over height of the target.
    float near_plane = 0.1f;      ///< [Unit: m]
    float far_plane = 200;        ///< [Unit: m] [Limit: > near_plane]

    // Places the camera at eye looking at target.
    static Camera look_at(vec3 eye, vec3 target, float orthographic_size, float aspect);

    vec3 forward() const { return rotation * vec3{0, 0, 1}; }
    vec3 right() const { return rotation * vec3{1, 0, 0}; }
    vec3 up() const { return rotation * vec3{0, 1, 0}; }

    // World to eye space. Eye space is GL's (looking down -Z); keeping +X on screen
    // right makes the matrix a reflection, so front faces wind clockwise on screen.
    mat4 view() const;
    mat4 projection() const;
    mat4 view_projection() const { return projection() * view(); }
};

// Where a world point lands on a target of that size, in pixels from the top-left,
// with z the depth in [0, 1]; what the tests and the UI use to pin things to the scene.
vec3 world_to_pixel(const Camera& camera, vec3 world, int width, int height);

}  // namespace qs::render
