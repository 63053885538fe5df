#pragma once
// The renderer's own small math: plain structs of floats laid out like the runtime's
// (x, y, z[, w]; r, g, b, a), so converting is a member-wise copy. Conventions match the
// runtime: Y is up, an object's forward is its local +Z, and looking along +Z with +Y up
// puts +X on the right. Matrices are column-major, as GL takes them.

#include <cmath>

namespace qs::render {

constexpr float pi = 3.14159265358979323846f;
constexpr float deg_to_rad = pi / 180.0f;

struct vec2 {
    float x = 0, y = 0;
};

struct vec3 {
    float x = 0, y = 0, z = 0;

    constexpr vec3 operator+(vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr vec3 operator-(vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr vec3 operator-() const { return {-x, -y, -z}; }
    constexpr vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr vec3& operator+=(vec3 o) { x += o.x; y += o.y; z += o.z; return *this; }
    constexpr bool operator==(const vec3&) const = default;
};

struct vec4 {
    float x = 0, y = 0, z = 0, w = 0;
};

// Linear RGBA, each in [0, 1].
struct colour {
    float r = 1, g = 1, b = 1, a = 1;
    constexpr bool operator==(const colour&) const = default;
};

constexpr float dot(vec3 a, vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
constexpr vec3 cross(vec3 a, vec3 b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }
constexpr vec3 mul(vec3 a, vec3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
inline float length(vec3 v) { return std::sqrt(dot(v, v)); }
inline vec3 normalize(vec3 v) {
    float l = length(v);
    return l > 1e-8f ? v * (1.0f / l) : vec3{};
}
constexpr vec3 lerp(vec3 a, vec3 b, float t) { return a + (b - a) * t; }
constexpr colour lerp(colour a, colour b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

struct quat {
    float x = 0, y = 0, z = 0, w = 1;

    static quat axis_angle(vec3 axis, float degrees) {
        vec3 a = normalize(axis);
        float h = degrees * deg_to_rad * 0.5f;
        float s = std::sin(h);
        return {a.x * s, a.y * s, a.z * s, std::cos(h)};
    }
    // Turning about the vertical axis, the way characters face.
    static quat yaw(float degrees) { return axis_angle({0, 1, 0}, degrees); }

    constexpr quat operator*(quat o) const {
        return {w * o.x + x * o.w + y * o.z - z * o.y, w * o.y - x * o.z + y * o.w + z * o.x,
                w * o.z + x * o.y - y * o.x + z * o.w, w * o.w - x * o.x - y * o.y - z * o.z};
    }
    constexpr vec3 operator*(vec3 v) const {
        vec3 u{x, y, z};
        vec3 t = cross(u, v) * 2.0f;
        return v + t * w + cross(u, t);
    }
};

// The rotation that turns +Z onto forward with up kept as close to +Y as it can be;
// the same construction as the runtime's, so cameras agree.
quat look_rotation(vec3 forward, vec3 up = {0, 1, 0});

struct mat4 {
    float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};  // column-major

    constexpr float& at(int row, int col) { return m[col * 4 + row]; }
    constexpr float at(int row, int col) const { return m[col * 4 + row]; }
    vec3 transform_point(vec3 p) const {
        return {at(0, 0) * p.x + at(0, 1) * p.y + at(0, 2) * p.z + at(0, 3),
                at(1, 0) * p.x + at(1, 1) * p.y + at(1, 2) * p.z + at(1, 3),
                at(2, 0) * p.x + at(2, 1) * p.y + at(2, 2) * p.z + at(2, 3)};
    }
    vec3 transform_vector(vec3 v) const {
        return {at(0, 0) * v.x + at(0, 1) * v.y + at(0, 2) * v.z, at(1, 0) * v.x + at(1, 1) * v.y + at(1, 2) * v.z,
                at(2, 0) * v.x + at(2, 1) * v.y + at(2, 2) * v.z};
    }
    vec4 transform(vec4 v) const {
        vec4 r;
        r.x = at(0, 0) * v.x + at(0, 1) * v.y + at(0, 2) * v.z + at(0, 3) * v.w;
        r.y = at(1, 0) * v.x + at(1, 1) * v.y + at(1, 2) * v.z + at(1, 3) * v.w;
        r.z = at(2, 0) * v.x + at(2, 1) * v.y + at(2, 2) * v.z + at(2, 3) * v.w;
        r.w = at(3, 0) * v.x + at(3, 1) * v.y + at(3, 2) * v.z + at(3, 3) * v.w;
        return r;
    }
};

mat4 operator*(const mat4& a, const mat4& b);
mat4 translate(vec3 t);
mat4 scale(vec3 s);
mat4 rotate(quat q);
// Translation * rotation * scale: how an object's transform places its mesh.
mat4 trs(vec3 t, quat r, vec3 s);
// GL-style orthographic projection to clip space (depth -1 at near, +1 at far).
mat4 ortho(float left, float right, float bottom, float top, float near_plane, float far_plane);
mat4 inverse(const mat4& a);
// Inverse-transpose of the upper 3x3, for normals under non-uniform scale; the nine
// values are column-major.
void normal_matrix(const mat4& model, float out[9]);

}  // namespace qs::render
