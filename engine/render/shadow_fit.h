#pragma once
// Where the sun's shadow map looks: a square around the ground the camera sees, moved
// only in whole texels so shadow edges stay still while the camera follows the player.

#include "engine/render/camera.h"

namespace qs::render {

struct ShadowFit {
    mat4 view_projection;  ///< world to the light's clip space
    mat4 texture_matrix;   ///< world to shadow-map uv and depth, each in [0, 1]
    float half_extent;     ///< half the side of the covered square [Unit: m]
    float depth_range;     ///< metres the [0, 1] depth spans [Unit: m]
    float texel;           ///< side of one texel on the ground [Unit: m]
};

ShadowFit fit_shadow(const Camera& camera, vec3 light_direction, int map_size);

}  // namespace qs::render
