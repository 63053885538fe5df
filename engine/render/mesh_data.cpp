#include "engine/render/mesh_data.h"

#include <cmath>

namespace qs::render {
namespace {

constexpr int segments = 24;  // round enough at the sizes a top-down camera shows

struct ProfilePoint {
    float radius, y;      // distance from the axis and height
    float n_radius, n_y;  // outward normal in the same plane
};

std::uint16_t next_index(const MeshData& m) { return static_cast<std::uint16_t>(m.vertices.size()); }

// Sweeps a profile (bottom to top) around +Y. Rings of zero radius are poles, where one
// triangle of each quad would have no area and is left out.
void lathe(MeshData& m, const ProfilePoint* profile, int count) {
    std::uint16_t base = next_index(m);
    for (int i = 0; i < count; ++i) {
        for (int j = 0; j <= segments; ++j) {
            float t = 2 * pi * static_cast<float>(j) / segments;
            float c = std::cos(t), s = std::sin(t);
            const ProfilePoint& p = profile[i];
            m.vertices.push_back({{p.radius * c, p.y, p.radius * s},
                                  normalize({p.n_radius * c, p.n_y, p.n_radius * s}),
                                  {static_cast<float>(j) / segments, static_cast<float>(i) / static_cast<float>(count - 1)}});
        }
    }
    const int row = segments + 1;
    for (int i = 0; i + 1 < count; ++i) {
        for (int j = 0; j < segments; ++j) {
            auto a = static_cast<std::uint16_t>(base + i * row + j);
            auto b = static_cast<std::uint16_t>(a + row);
            auto c = static_cast<std::uint16_t>(a + 1);
            auto d = static_cast<std::uint16_t>(b + 1);
            if (profile[i].radius > 0) m.indices.insert(m.indices.end(), {a, b, c});
            if (profile[i + 1].radius > 0) m.indices.insert(m.indices.end(), {c, b, d});
        }
    }
}

// A flat disc at height y facing up (+Y) or down.
void disc(MeshData& m, float y, float radius, bool up) {
    std::uint16_t centre = next_index(m);
    float ny = up ? 1.0f : -1.0f;
    m.vertices.push_back({{0, y, 0}, {0, ny, 0}, {0.5f, 0.5f}});
    for (int j = 0; j <= segments; ++j) {
        float t = 2 * pi * static_cast<float>(j) / segments;
        float c = std::cos(t), s = std::sin(t);
        m.vertices.push_back({{radius * c, y, radius * s}, {0, ny, 0}, {0.5f + 0.5f * c, 0.5f + 0.5f * s}});
    }
    for (int j = 0; j < segments; ++j) {
        auto p = static_cast<std::uint16_t>(centre + 1 + j);
        auto q = static_cast<std::uint16_t>(p + 1);
        if (up)
            m.indices.insert(m.indices.end(), {centre, q, p});
        else
            m.indices.insert(m.indices.end(), {centre, p, q});
    }
}

// A square face of side 1 centred at n / 2 (n a unit axis), u along its first edge.
void face(MeshData& m, vec3 n, vec3 u, float offset) {
    vec3 v = cross(n, u);
    vec3 c = n * offset;
    std::uint16_t base = next_index(m);
    m.vertices.push_back({c - u * 0.5f - v * 0.5f, n, {0, 0}});
    m.vertices.push_back({c + u * 0.5f - v * 0.5f, n, {1, 0}});
    m.vertices.push_back({c + u * 0.5f + v * 0.5f, n, {1, 1}});
    m.vertices.push_back({c - u * 0.5f + v * 0.5f, n, {0, 1}});
    m.indices.insert(m.indices.end(), {base, static_cast<std::uint16_t>(base + 1), static_cast<std::uint16_t>(base + 2), base,
                                       static_cast<std::uint16_t>(base + 2), static_cast<std::uint16_t>(base + 3)});
}

MeshData box() {
    MeshData m;
    face(m, {1, 0, 0}, {0, 0, -1}, 0.5f);
    face(m, {-1, 0, 0}, {0, 0, 1}, 0.5f);
    face(m, {0, 1, 0}, {1, 0, 0}, 0.5f);
    face(m, {0, -1, 0}, {1, 0, 0}, 0.5f);
    face(m, {0, 0, 1}, {1, 0, 0}, 0.5f);
    face(m, {0, 0, -1}, {-1, 0, 0}, 0.5f);
    return m;
}

// Rings of a hemisphere of radius r centred at height cy, from angle a0 to a1.
void arc(std::vector<ProfilePoint>& out, float r, float cy, float a0, float a1, int steps) {
    for (int i = 0; i <= steps; ++i) {
        float a = a0 + (a1 - a0) * static_cast<float>(i) / static_cast<float>(steps);
        float c = std::cos(a), s = std::sin(a);
        out.push_back({std::fabs(c) < 1e-6f ? 0.0f : r * c, cy + r * s, c, s});
    }
}

MeshData sphere() {
    MeshData m;
    std::vector<ProfilePoint> p;
    arc(p, 0.5f, 0, -pi / 2, pi / 2, 16);
    lathe(m, p.data(), static_cast<int>(p.size()));
    return m;
}

MeshData capsule() {
    MeshData m;
    std::vector<ProfilePoint> p;
    arc(p, 0.5f, -0.5f, -pi / 2, 0, 8);
    arc(p, 0.5f, 0.5f, 0, pi / 2, 8);
    lathe(m, p.data(), static_cast<int>(p.size()));
    return m;
}

MeshData cylinder() {
    MeshData m;
    const ProfilePoint side[] = {{0.5f, -0.5f, 1, 0}, {0.5f, 0.5f, 1, 0}};
    lathe(m, side, 2);
    disc(m, 0.5f, 0.5f, true);
    disc(m, -0.5f, 0.5f, false);
    return m;
}

MeshData cone() {
    MeshData m;
    // The side rises 1 over a run of 0.5, so its normal leans (1, 0.5).
    const ProfilePoint side[] = {{0.5f, -0.5f, 1, 0.5f}, {0, 0.5f, 1, 0.5f}};
    lathe(m, side, 2);
    disc(m, -0.5f, 0.5f, false);
    return m;
}

MeshData plane() {
    MeshData m;
    face(m, {0, 1, 0}, {1, 0, 0}, 0);
    return m;
}

}  // namespace

MeshData build_mesh(MeshShape shape) {
    switch (shape) {
        case MeshShape::box: return box();
        case MeshShape::sphere: return sphere();
        case MeshShape::capsule: return capsule();
        case MeshShape::cylinder: return cylinder();
        case MeshShape::cone: return cone();
        case MeshShape::plane: return plane();
    }
    return box();
}

}  // namespace qs::render
