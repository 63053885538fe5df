/*
 * Checks the renderer's vector, quaternion and matrix functions on the CPU, without a GL context.
 * Expected values are either worked out by hand or come from a second route to the same result,
 * such as a composed matrix or the runtime's own quaternion reached through the bridge
 * conversions. Results are compared within small absolute tolerances, because the float arithmetic
 * rounds.
 */
#include <gtest/gtest.h>

#include "engine/core/math.h"
#include "engine/render/core_bridge.h"
#include "engine/render/math.h"

namespace qs::render {
namespace {

void expect_near(vec3 a, vec3 b, float tol = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
    EXPECT_NEAR(a.z, b.z, tol);
}

TEST(RenderMath, YawTurnsForwardTowardsRight) {
    struct Case {
        float yaw;
        vec3 forward;
    };
    const Case cases[] = {{0, {0, 0, 1}}, {90, {1, 0, 0}}, {180, {0, 0, -1}}, {-90, {-1, 0, 0}}};
    for (const Case& c : cases) expect_near(quat::yaw(c.yaw) * vec3{0, 0, 1}, c.forward);
}

// The renderer and the runtime must agree on rotations, or a guard would look one way
// and be drawn looking another.
TEST(RenderMath, LookRotationAgreesWithTheRuntime) {
    // Most of these are not unit length, and the last points straight down, where a vertical up
    // vector gives no sideways direction.
    const vec3 dirs[] = {{0, 0, 1}, {1, 0, 0}, {0, -2, 1}, {-3, -1, -2}, {0.2f, -1, 0.01f}, {0, -1, 0}};
    for (vec3 d : dirs) {
        quat ours = look_rotation(d);
        qs::Quat theirs = qs::Quat::look_rotation(to_core(d));
        // Three different components make a difference in roll visible, which comparing the
        // forward axis alone would miss.
        qs::Vec3 probe{0.3f, -0.7f, 0.5f};
        expect_near(ours * to_render(probe), to_render(theirs * probe));
        expect_near(to_render(theirs) * to_render(probe), to_render(theirs * probe));
        expect_near(ours * vec3{0, 0, 1}, normalize(d));
    }
}

TEST(RenderMath, TrsMatchesScaleThenRotateThenMove) {
    vec3 t{1, 2, 3}, s{2, 0.5f, 4};
    quat r = quat::axis_angle({1, 1, 0}, 37);
    mat4 m = trs(t, r, s);
    // Applied right to left: scale first, then rotate, then move.
    mat4 composed = translate(t) * rotate(r) * scale(s);
    for (int i = 0; i < 16; ++i) EXPECT_NEAR(m.m[i], composed.m[i], 1e-5f);
    vec3 p{0.5f, -1, 2};
    expect_near(m.transform_point(p), t + r * mul(s, p));
}

TEST(RenderMath, InverseUndoes) {
    // The box of the projection is off centre, so its translation terms have to be inverted too.
    const mat4 cases[] = {trs({1, 2, 3}, quat::yaw(30), {1, 2, 3}), ortho(-4, 6, -2, 3, 0.5f, 80),
                          trs({-5, 0, 9}, quat::axis_angle({0.3f, 1, -0.2f}, 123), {0.1f, 0.1f, 5})};
    for (const mat4& m : cases) {
        mat4 id = inverse(m) * m;
        for (int r = 0; r < 4; ++r)
            for (int c = 0; c < 4; ++c) EXPECT_NEAR(id.at(r, c), r == c ? 1.0f : 0.0f, 1e-4f);
    }
}

TEST(RenderMath, NormalsStayPerpendicularUnderNonUniformScale) {
    // Before the yaw, the tangent becomes (3, 0.5, 0). Scaling the normal the same way gives (-3,
    // 0.5, 0) and a dot product of -8.75; inverse scales give (-1/3, 2, 0) and zero.
    mat4 m = trs({0, 0, 0}, quat::yaw(25), {3, 0.5f, 1});
    float n[9];
    normal_matrix(m, n);
    // A 45-degree slope: tangent (1, 1, 0), normal (-1, 1, 0).
    vec3 tangent = m.transform_vector({1, 1, 0});
    // The matrix is stored by columns; the third is left out because the normal's z is 0.
    vec3 normal{n[0] * -1 + n[3] * 1, n[1] * -1 + n[4] * 1, n[2] * -1 + n[5] * 1};
    EXPECT_NEAR(dot(tangent, normal), 0, 1e-5f);
}

TEST(RenderMath, OrthoMapsTheBoxToClipSpace) {
    mat4 p = ortho(-4, 4, -2, 2, 1, 11);
    // The view looks down negative z, so near distance 1 is z = -1 and maps to -1, while z = -11
    // maps to 1.
    vec4 near_corner = p.transform({-4, -2, -1, 1});
    vec4 far_corner = p.transform({4, 2, -11, 1});
    EXPECT_NEAR(near_corner.x, -1, 1e-6f);
    EXPECT_NEAR(near_corner.y, -1, 1e-6f);
    EXPECT_NEAR(near_corner.z, -1, 1e-6f);
    EXPECT_NEAR(far_corner.x, 1, 1e-6f);
    EXPECT_NEAR(far_corner.y, 1, 1e-6f);
    EXPECT_NEAR(far_corner.z, 1, 1e-6f);
}

}  // namespace
}  // namespace qs::render
