#include "engine/render/shadow_fit.h"

#include <algorithm>
#include <cmath>

namespace qs::render {

ShadowFit fit_shadow(const Camera& camera, vec3 light_direction, int map_size) {
    vec3 fwd = camera.forward();
    vec3 centre = camera.position;
    if (fwd.y < -1e-3f) centre = camera.position + fwd * (-camera.position.y / fwd.y);
    // A tilted camera sees a ground patch stretched along its view by 1 / |forward.y|.
    float stretch = 1.0f / std::max(std::fabs(fwd.y), 0.3f);
    float half = camera.orthographic_size * std::hypot(camera.aspect, stretch) * 1.1f;

    vec3 f = normalize(light_direction);
    if (dot(f, f) < 0.5f) f = {0, -1, 0};
    vec3 hint = std::fabs(f.y) > 0.99f ? vec3{0, 0, 1} : vec3{0, 1, 0};
    vec3 r = normalize(cross(f, hint));
    vec3 u = cross(r, f);

    ShadowFit fit;
    fit.half_extent = half;
    fit.texel = 2 * half / static_cast<float>(std::max(map_size, 1));
    float cx = std::floor(dot(r, centre) / fit.texel) * fit.texel;
    float cy = std::floor(dot(u, centre) / fit.texel) * fit.texel;
    // Deep enough for the tallest walls and for casters off screen but in the light's way.
    float depth = half + 40.0f;
    float cz = dot(-f, centre);
    fit.depth_range = 2 * depth;

    mat4 view;
    view.at(0, 0) = r.x; view.at(0, 1) = r.y; view.at(0, 2) = r.z;
    view.at(1, 0) = u.x; view.at(1, 1) = u.y; view.at(1, 2) = u.z;
    view.at(2, 0) = -f.x; view.at(2, 1) = -f.y; view.at(2, 2) = -f.z;
    mat4 proj = ortho(cx - half, cx + half, cy - half, cy + half, -cz - depth, -cz + depth);
    fit.view_projection = proj * view;
    mat4 bias = translate({0.5f, 0.5f, 0.5f}) * scale({0.5f, 0.5f, 0.5f});
    fit.texture_matrix = bias * fit.view_projection;
    return fit;
}

}  // namespace qs::render
