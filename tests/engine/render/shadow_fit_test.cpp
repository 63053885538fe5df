/*
 * Fits a shadow map to a camera's view and checks it by carrying world points through the
 * resulting texture matrix. The tests cover three promises: visible ground and what stands on it
 * lands inside the map, depth increases along the light, and camera movement shifts the map by
 * whole texels.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/shadow_fit.h"

namespace qs::render {
namespace {

// Drops w without dividing, which holds only while the matrix is a parallel projection that keeps
// w at 1.
vec3 to_map(const ShadowFit& fit, vec3 world) {
    vec4 v = fit.texture_matrix.transform({world.x, world.y, world.z, 1});
    return {v.x, v.y, v.z};
}

bool inside(vec3 p) { return p.x > 0 && p.x < 1 && p.y > 0 && p.y < 1 && p.z > 0 && p.z < 1; }

TEST(ShadowFit, CoversTheGroundInView) {
    // A slanted light, one straight down, where a vertical up vector would be parallel to it, and
    // a low one.
    const vec3 lights[] = {normalize({-0.35f, -1, 0.45f}), {0, -1, 0}, normalize({1, -0.3f, 0})};
    Camera cam = Camera::look_at({2, 20, -10}, {2, 0, 2}, 8, 16.0f / 9);
    for (vec3 light : lights) {
        ShadowFit fit = fit_shadow(cam, light, 2048);
        // The middle and the four corners of the view, on the floor.
        for (auto [sx, sy] : {std::pair{0.0f, 0.0f}, {-1.0f, -1.0f}, {1.0f, -1.0f}, {-1.0f, 1.0f}, {1.0f, 1.0f}}) {
            vec3 on_screen = cam.position + cam.right() * (sx * 8 * 16.0f / 9) + cam.up() * (sy * 8);
            vec3 f = cam.forward();
            // View rays are parallel, so the screen point slides along the forward vector until
            // its height is 0. The camera looks down, so f.y is negative and the distance
            // positive.
            vec3 ground = on_screen + f * (-on_screen.y / f.y);
            EXPECT_TRUE(inside(to_map(fit, ground))) << sx << "," << sy;
            EXPECT_TRUE(inside(to_map(fit, ground + vec3{0, 4, 0}))) << "a wall's top above it";
        }
    }
}

TEST(ShadowFit, DepthGrowsAlongTheLight) {
    vec3 light = normalize({-0.35f, -1, 0.45f});
    ShadowFit fit = fit_shadow(Camera::look_at({0, 20, -10}, {0, 0, 0}, 8, 1.5f), light, 1024);
    vec3 a = to_map(fit, {0, 3, 0});
    vec3 b = to_map(fit, vec3{0, 3, 0} + light * 2.0f);
    EXPECT_NEAR(a.x, b.x, 1e-5f) << "one ray of light, one texel";
    EXPECT_NEAR(a.y, b.y, 1e-5f);
    EXPECT_NEAR(b.z - a.z, 2.0f / fit.depth_range, 1e-4f);
}

// As the camera follows the player, the map moves in whole texels, so a still shadow's
// edge stays on the same texel boundary.
TEST(ShadowFit, MovesInWholeTexels) {
    vec3 light = normalize({-0.35f, -1, 0.45f});
    const int size = 1024;
    Camera cam = Camera::look_at({0, 20, -10}, {0, 0, 0}, 8, 1.5f);
    vec3 probe{1.234f, 0, 0.567f};
    vec3 first = to_map(fit_shadow(cam, light, size), probe);
    for (float step : {0.013f, 0.2f, 1.7f}) {
        Camera moved = cam;
        moved.position += vec3{step, 0, step * 0.5f};
        vec3 later = to_map(fit_shadow(moved, light, size), probe);
        // Map coordinates run from 0 to 1; multiplying by the size turns the shift into texels,
        // which must be nearly whole.
        float dx = (later.x - first.x) * size, dy = (later.y - first.y) * size;
        EXPECT_NEAR(dx, std::round(dx), 2e-2f) << step;
        EXPECT_NEAR(dy, std::round(dy), 2e-2f) << step;
    }
}

}  // namespace
}  // namespace qs::render
