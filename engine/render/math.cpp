/*
 * Builds the renderer's 4x4 transforms, their product and inverse, and the 3x3 matrix for normals.
 * The builders start from a default mat4, which is the identity, and write just the entries that
 * differ, so an entry left alone keeps its 0 or 1. trs builds on rotate, while look_rotation hands
 * its work to the runtime's Quat. Both inversions test the determinant and fall back to a fixed
 * result rather than divide by almost zero.
 */
#include "engine/render/math.h"

#include "engine/core/math.h"

namespace qs::render {

// The runtime's look rotation, so the camera and the objects agree on what "looking
// at" means.
quat look_rotation(vec3 forward, vec3 up) {
    Quat q = Quat::look_rotation({forward.x, forward.y, forward.z}, {up.x, up.y, up.z});
    return {q.x, q.y, q.z, q.w};
}

// The product applies b first, then a: translate({1, 0, 0}) * scale({2, 2, 2}) sends (1, 0, 0) to
// (2, 0, 0) and then to (3, 0, 0). Sums go into a separate r, so the inputs stay intact while they
// are still being read.
mat4 operator*(const mat4& a, const mat4& b) {
    mat4 r;
    for (int c = 0; c < 4; ++c)
        for (int row = 0; row < 4; ++row) {
            float s = 0;
            for (int k = 0; k < 4; ++k) s += a.at(row, k) * b.at(k, c);
            r.at(row, c) = s;
        }
    return r;
}

mat4 translate(vec3 t) {
    mat4 r;
    r.at(0, 3) = t.x;
    r.at(1, 3) = t.y;
    r.at(2, 3) = t.z;
    return r;
}

mat4 scale(vec3 s) {
    mat4 r;
    r.at(0, 0) = s.x;
    r.at(1, 1) = s.y;
    r.at(2, 2) = s.z;
    return r;
}

mat4 rotate(quat q) {
    mat4 r;
    float xx = q.x * q.x, yy = q.y * q.y, zz = q.z * q.z;
    float xy = q.x * q.y, xz = q.x * q.z, yz = q.y * q.z;
    float wx = q.w * q.x, wy = q.w * q.y, wz = q.w * q.z;
    r.at(0, 0) = 1 - 2 * (yy + zz);
    r.at(0, 1) = 2 * (xy - wz);
    r.at(0, 2) = 2 * (xz + wy);
    r.at(1, 0) = 2 * (xy + wz);
    r.at(1, 1) = 1 - 2 * (xx + zz);
    r.at(1, 2) = 2 * (yz - wx);
    r.at(2, 0) = 2 * (xz - wy);
    r.at(2, 1) = 2 * (yz + wx);
    r.at(2, 2) = 1 - 2 * (xx + yy);
    return r;
}

mat4 trs(vec3 t, quat q, vec3 s) {
    // Written out rather than multiplied: it runs once per draw.
    mat4 r = rotate(q);
    // Scaling the rotation's columns equals rotate(q) * scale(s), so the scale acts along the
    // object's own axes before it turns.
    for (int row = 0; row < 3; ++row) {
        r.at(row, 0) *= s.x;
        r.at(row, 1) *= s.y;
        r.at(row, 2) *= s.z;
    }
    r.at(0, 3) = t.x;
    r.at(1, 3) = t.y;
    r.at(2, 3) = t.z;
    return r;
}

// The view looks along -Z, hence the minus in the depth term: with n = 1 and f = 11, z = -1 gives
// 0.2 - 1.2 = -1 and z = -11 gives 2.2 - 1.2 = 1. The two bounds of each pair must differ, as
// their difference is a divisor.
mat4 ortho(float l, float r, float b, float t, float n, float f) {
    mat4 m;
    m.at(0, 0) = 2 / (r - l);
    m.at(1, 1) = 2 / (t - b);
    m.at(2, 2) = -2 / (f - n);
    m.at(0, 3) = -(r + l) / (r - l);
    m.at(1, 3) = -(t + b) / (t - b);
    m.at(2, 3) = -(f + n) / (f - n);
    return m;
}

mat4 inverse(const mat4& a) {
    // Cofactor expansion; singular input gives the identity rather than infinities.
    const float* m = a.m;
    float inv[16];
    inv[0] = m[5] * m[10] * m[15] - m[5] * m[11] * m[14] - m[9] * m[6] * m[15] + m[9] * m[7] * m[14] + m[13] * m[6] * m[11] - m[13] * m[7] * m[10];
    inv[4] = -m[4] * m[10] * m[15] + m[4] * m[11] * m[14] + m[8] * m[6] * m[15] - m[8] * m[7] * m[14] - m[12] * m[6] * m[11] + m[12] * m[7] * m[10];
    inv[8] = m[4] * m[9] * m[15] - m[4] * m[11] * m[13] - m[8] * m[5] * m[15] + m[8] * m[7] * m[13] + m[12] * m[5] * m[11] - m[12] * m[7] * m[9];
    inv[12] = -m[4] * m[9] * m[14] + m[4] * m[10] * m[13] + m[8] * m[5] * m[14] - m[8] * m[6] * m[13] - m[12] * m[5] * m[10] + m[12] * m[6] * m[9];
    inv[1] = -m[1] * m[10] * m[15] + m[1] * m[11] * m[14] + m[9] * m[2] * m[15] - m[9] * m[3] * m[14] - m[13] * m[2] * m[11] + m[13] * m[3] * m[10];
    inv[5] = m[0] * m[10] * m[15] - m[0] * m[11] * m[14] - m[8] * m[2] * m[15] + m[8] * m[3] * m[14] + m[12] * m[2] * m[11] - m[12] * m[3] * m[10];
    inv[9] = -m[0] * m[9] * m[15] + m[0] * m[11] * m[13] + m[8] * m[1] * m[15] - m[8] * m[3] * m[13] - m[12] * m[1] * m[11] + m[12] * m[3] * m[9];
    inv[13] = m[0] * m[9] * m[14] - m[0] * m[10] * m[13] - m[8] * m[1] * m[14] + m[8] * m[2] * m[13] + m[12] * m[1] * m[10] - m[12] * m[2] * m[9];
    inv[2] = m[1] * m[6] * m[15] - m[1] * m[7] * m[14] - m[5] * m[2] * m[15] + m[5] * m[3] * m[14] + m[13] * m[2] * m[7] - m[13] * m[3] * m[6];
    inv[6] = -m[0] * m[6] * m[15] + m[0] * m[7] * m[14] + m[4] * m[2] * m[15] - m[4] * m[3] * m[14] - m[12] * m[2] * m[7] + m[12] * m[3] * m[6];
    inv[10] = m[0] * m[5] * m[15] - m[0] * m[7] * m[13] - m[4] * m[1] * m[15] + m[4] * m[3] * m[13] + m[12] * m[1] * m[7] - m[12] * m[3] * m[5];
    inv[14] = -m[0] * m[5] * m[14] + m[0] * m[6] * m[13] + m[4] * m[1] * m[14] - m[4] * m[2] * m[13] - m[12] * m[1] * m[6] + m[12] * m[2] * m[5];
    inv[3] = -m[1] * m[6] * m[11] + m[1] * m[7] * m[10] + m[5] * m[2] * m[11] - m[5] * m[3] * m[10] - m[9] * m[2] * m[7] + m[9] * m[3] * m[6];
    inv[7] = m[0] * m[6] * m[11] - m[0] * m[7] * m[10] - m[4] * m[2] * m[11] + m[4] * m[3] * m[10] + m[8] * m[2] * m[7] - m[8] * m[3] * m[6];
    inv[11] = -m[0] * m[5] * m[11] + m[0] * m[7] * m[9] + m[4] * m[1] * m[11] - m[4] * m[3] * m[9] - m[8] * m[1] * m[7] + m[8] * m[3] * m[5];
    inv[15] = m[0] * m[5] * m[10] - m[0] * m[6] * m[9] - m[4] * m[1] * m[10] + m[4] * m[2] * m[9] + m[8] * m[1] * m[6] - m[8] * m[2] * m[5];
    // inv is still undivided here; its first row times the first column of a gives the determinant
    // without further minors.
    float det = m[0] * inv[0] + m[1] * inv[4] + m[2] * inv[8] + m[3] * inv[12];
    // The cutoff is absolute, so a uniform scale of 1e-7, with determinant 1e-21, already yields
    // the identity.
    if (std::fabs(det) < 1e-20f) return {};
    mat4 r;
    for (int i = 0; i < 16; ++i) r.m[i] = inv[i] / det;
    return r;
}

void normal_matrix(const mat4& a, float out[9]) {
    float m00 = a.at(0, 0), m01 = a.at(0, 1), m02 = a.at(0, 2);
    float m10 = a.at(1, 0), m11 = a.at(1, 1), m12 = a.at(1, 2);
    float m20 = a.at(2, 0), m21 = a.at(2, 1), m22 = a.at(2, 2);
    float c00 = m11 * m22 - m12 * m21, c01 = m12 * m20 - m10 * m22, c02 = m10 * m21 - m11 * m20;
    float c10 = m02 * m21 - m01 * m22, c11 = m00 * m22 - m02 * m20, c12 = m01 * m20 - m00 * m21;
    float c20 = m01 * m12 - m02 * m11, c21 = m02 * m10 - m00 * m12, c22 = m00 * m11 - m01 * m10;
    float det = m00 * c00 + m01 * c01 + m02 * c02;
    // A near-zero determinant makes out all zeros, not the identity as in inverse. For scale (2,
    // 1, 1) the determinant is 2, c00 is 1 and c11 is 2, so x shrinks to 0.5 and y stays 1;
    // transformed normals need normalizing again.
    float s = std::fabs(det) > 1e-20f ? 1.0f / det : 0.0f;
    // The inverse-transpose is the cofactor matrix over the determinant; out is column-major.
    out[0] = c00 * s; out[3] = c01 * s; out[6] = c02 * s;
    out[1] = c10 * s; out[4] = c11 * s; out[7] = c12 * s;
    out[2] = c20 * s; out[5] = c21 * s; out[8] = c22 * s;
}

}  // namespace qs::render
