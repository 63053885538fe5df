#include "engine/render/frame_packet.h"

#include <algorithm>
#include <cmath>

#include "engine/core/bit_cast.h"
#include "engine/render/font.h"

namespace qs::render {
namespace {

// A float's bits as an unsigned integer that sorts the same way.
std::uint32_t ordered(float f) {
    auto bits = bit_cast<std::uint32_t>(f);
    return (bits & 0x80000000u) ? ~bits : bits | 0x80000000u;
}

std::uint8_t byte(float v) { return static_cast<std::uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }

constexpr int ring_segments = 64;
constexpr float ring_lift = 0.02f;   // above the floor it lies on, so depth never fights

}  // namespace

std::uint32_t FramePacket::pack(colour c) {
    return static_cast<std::uint32_t>(byte(c.r)) | static_cast<std::uint32_t>(byte(c.g)) << 8 |
           static_cast<std::uint32_t>(byte(c.b)) << 16 | static_cast<std::uint32_t>(byte(c.a)) << 24;
}

FramePacket::FramePacket() {
    constexpr std::size_t meshes = 2048, quads = 8192;
    keys_.reserve(meshes);
    opaque_.reserve(meshes);
    blended_.reserve(meshes);
    silhouettes_.reserve(64);
    faded_.reserve(meshes);
    focus_.reserve(16);
    normals_.reserve(meshes);
    instances_.reserve(2 * meshes);
    for (auto* runs : {&shadow_runs_, &opaque_runs_, &blended_runs_, &faded_depth_runs_, &silhouette_runs_}) runs->reserve(256);
    vertices_.reserve(4 * quads);
    indices_.reserve(6 * quads);
    batches_.reserve(64);
}

void FramePacket::build(const DrawList& list, const Camera& camera) {
    sort_meshes(list, camera);
    vertices_.clear();
    indices_.clear();
    batches_.clear();
    glyphs_ = 0;
    add_rings(list, camera);
    add_beams(list, camera);
    add_particles(list, camera);
    add_texts(list, camera);
}

// The camera is orthographic: every view ray runs along its forward axis, so a mesh
// hides a point when the point's ray back toward the camera passes through the mesh.
// A cheap test of the mesh's extent across the view comes first, then the ray against
// the mesh's own box (every unit shape but the plane fills the unit cube).
void FramePacket::find_faded(const DrawList& list, const Camera& camera) {
    auto meshes = list.meshes();
    faded_.assign(meshes.size(), 0);
    auto points = list.focus();
    if (points.empty()) return;
    const vec3 right = camera.right(), up = camera.up(), forward = camera.forward();
    focus_.clear();
    for (vec3 p : points) focus_.push_back({dot(p, right), dot(p, up), dot(p, forward)});
    for (std::uint32_t i = 0; i < meshes.size(); ++i) {
        const MeshDraw& m = meshes[i];
        if (!m.material.see_through || m.material.silhouette || m.shape == MeshShape::plane) continue;
        // Extent across the view: the centre's place plus the half-axes' reach.
        vec3 centre{m.model.at(0, 3), m.model.at(1, 3), m.model.at(2, 3)};
        vec3 ax = m.model.transform_vector({0.5f, 0, 0}), ay = m.model.transform_vector({0, 0.5f, 0}),
             az = m.model.transform_vector({0, 0, 0.5f});
        auto reach = [&](vec3 axis) { return std::fabs(dot(ax, axis)) + std::fabs(dot(ay, axis)) + std::fabs(dot(az, axis)); };
        const float cr = dot(centre, right), cu = dot(centre, up), cd = dot(centre, forward);
        const float rr = reach(right), ru = reach(up), rd = reach(forward);
        bool inverted = false;
        mat4 to_local;
        for (const Screen& f : focus_) {
            if (std::fabs(f.r - cr) > rr || std::fabs(f.u - cu) > ru || cd - rd >= f.depth) continue;
            if (!inverted) {
                to_local = inverse(m.model);
                inverted = true;
            }
            // The point's ray toward the camera, in the unit cube's space: slabs.
            vec3 world = right * f.r + up * f.u + forward * f.depth;
            vec3 o = to_local.transform_point(world), d = to_local.transform_vector(forward * -1.0f);
            float t0 = 0, t1 = 1e30f;
            const float oc[3] = {o.x, o.y, o.z}, dc[3] = {d.x, d.y, d.z};
            for (int a = 0; a < 3 && t0 <= t1; ++a) {
                if (std::fabs(dc[a]) < 1e-9f) {
                    if (std::fabs(oc[a]) > 0.5f) t0 = 2e30f;
                    continue;
                }
                float ta = (-0.5f - oc[a]) / dc[a], tb = (0.5f - oc[a]) / dc[a];
                t0 = std::max(t0, std::min(ta, tb));
                t1 = std::min(t1, std::max(ta, tb));
            }
            // A point inside the mesh (a hazard under a rail) is not hidden by it.
            if (t0 <= t1 && t0 > 1e-4f) {
                faded_[i] = 1;
                break;
            }
        }
    }
}

void FramePacket::sort_meshes(const DrawList& list, const Camera& camera) {
    auto meshes = list.meshes();
    normals_.resize(meshes.size());
    find_faded(list, camera);
    keys_.clear();
    silhouettes_.clear();
    vec3 forward = camera.forward();
    std::uint32_t blended_count = 0;
    for (std::uint32_t i = 0; i < meshes.size(); ++i) {
        const MeshDraw& m = meshes[i];
        render::normal_matrix(m.model, normals_[i].data());
        if (m.material.silhouette) {
            silhouettes_.push_back(i);
            continue;
        }
        std::uint64_t key;
        if (m.material.tint.a < 1.0f || faded_[i]) {
            // Far to near, so nearer glass blends over what is behind it. Faded walls go
            // first: a hazard or pad behind one then shows in its full colour.
            vec3 centre{m.model.at(0, 3), m.model.at(1, 3), m.model.at(2, 3)};
            key = (1ull << 63) | (faded_[i] ? 0 : 1ull << 62) |
                  static_cast<std::uint64_t>(~ordered(dot(centre - camera.position, forward)));
            ++blended_count;
        } else {
            // Grouped by program (unlit last), texture and shape, to change little state
            // between draws; near to far within a group, so the depth test spares a
            // software rasteriser the shading of what nearer meshes cover.
            vec3 centre{m.model.at(0, 3), m.model.at(1, 3), m.model.at(2, 3)};
            key = (m.material.unlit ? 1ull << 62 : 0) | static_cast<std::uint64_t>(m.material.texture & 0x3fffffffu) << 32 |
                  static_cast<std::uint64_t>(m.shape) << 24 | ordered(dot(centre - camera.position, forward)) >> 8;
        }
        keys_.push_back({key, i});
    }
    std::sort(keys_.begin(), keys_.end());
    opaque_.clear();
    blended_.clear();
    const std::size_t split = keys_.size() - blended_count;
    for (std::size_t k = 0; k < keys_.size(); ++k) (k < split ? opaque_ : blended_).push_back(keys_[k].second);
    build_runs(list);
}

void FramePacket::add_run(std::vector<MeshRun>& runs, const MeshDraw& m, std::uint32_t mesh, const colour& tint, bool unlit,
                          bool by_shape_only) {
    const Material& mat = m.material;
    const bool textured = mat.texture != 0 && mat.texture != texture_id(TextureKind::white);
    const MeshLook look = by_shape_only ? MeshLook::lit : unlit ? MeshLook::unlit : textured ? MeshLook::lit_textured : MeshLook::lit;
    // A colour-only lit mesh samples no texture, so which one is bound does not split a run.
    const TextureId texture = look == MeshLook::lit ? 0 : mat.texture;
    const auto index = static_cast<std::uint32_t>(instances_.size());
    instances_.push_back({m.model, normals_[mesh], tint,
                          {mat.texture_scale.x, mat.texture_scale.y, mat.texture_offset.x, mat.texture_offset.y}});
    if (!runs.empty()) {
        MeshRun& last = runs.back();
        if (last.first + last.count == index && last.shape == m.shape && last.look == look && last.texture == texture) {
            ++last.count;
            return;
        }
    }
    runs.push_back({index, 1, m.shape, look, texture});
}

void FramePacket::build_runs(const DrawList& list) {
    auto meshes = list.meshes();
    instances_.clear();
    for (auto* runs : {&shadow_runs_, &opaque_runs_, &blended_runs_, &faded_depth_runs_, &silhouette_runs_}) runs->clear();
    for (std::uint32_t i : opaque_) add_run(opaque_runs_, meshes[i], i, meshes[i].material.tint, meshes[i].material.unlit, false);
    const auto blended_first = static_cast<std::uint32_t>(instances_.size());
    for (std::uint32_t i : blended_) {
        const Material& mat = meshes[i].material;
        add_run(blended_runs_, meshes[i], i, {mat.tint.r, mat.tint.g, mat.tint.b, alpha(i, list)}, mat.unlit, false);
    }
    // The faded walls sort first among the blended meshes, so their instances lie together.
    for (std::uint32_t k = 0; k < blended_.size() && faded(blended_[k]); ++k) {
        const MeshShape shape = meshes[blended_[k]].shape;
        if (!faded_depth_runs_.empty() && faded_depth_runs_.back().shape == shape) ++faded_depth_runs_.back().count;
        else faded_depth_runs_.push_back({blended_first + k, 1, shape, MeshLook::lit, 0});
    }
    for (std::uint32_t i : silhouettes_) add_run(silhouette_runs_, meshes[i], i, meshes[i].material.tint, true, false);
    // Depth alone: the order does not matter, so one draw a shape.
    for (int shape = 0; shape < mesh_shape_count; ++shape) {
        auto cast = [&](std::uint32_t i) {
            const MeshDraw& m = meshes[i];
            if (m.material.cast_shadows && static_cast<int>(m.shape) == shape) add_run(shadow_runs_, m, i, m.material.tint, false, true);
        };
        for (std::uint32_t i : opaque_) cast(i);
        // A wall faded to show what is behind it keeps its shadow, so the floor does not
        // flicker as the player walks past.
        for (std::uint32_t i : blended_)
            if (faded(i)) cast(i);
    }
}

void FramePacket::begin_batch(TextureId texture, BlendMode blend) {
    if (!batches_.empty() && batches_.back().texture == texture && batches_.back().blend == blend) return;
    batches_.push_back({texture, blend, static_cast<std::uint32_t>(indices_.size()), 0});
}

void FramePacket::add_quad(const vec3 c[4], vec2 uv_min, vec2 uv_max, std::uint32_t rgba) {
    auto base = static_cast<std::uint32_t>(vertices_.size());
    vertices_.push_back({c[0], {uv_min.x, uv_min.y}, rgba});
    vertices_.push_back({c[1], {uv_max.x, uv_min.y}, rgba});
    vertices_.push_back({c[2], {uv_max.x, uv_max.y}, rgba});
    vertices_.push_back({c[3], {uv_min.x, uv_max.y}, rgba});
    indices_.insert(indices_.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    batches_.back().index_count += 6;
}

void FramePacket::add_rings(const DrawList& list, const Camera& camera) {
    // A dp of the view in metres, and how much the floor is foreshortened where a band
    // runs across the view: there it shows |forward.y| of its width.
    const float view_h = 2 * camera.orthographic_size;
    const float dp = std::min(view_h, view_h * camera.aspect) / 360;
    const float flattened = std::max(std::fabs(camera.forward().y), 0.1f);
    for (const RingDraw& r : list.rings()) {
        begin_batch(texture_id(TextureKind::white), BlendMode::alpha);
        const float outer = r.radius + r.thickness * 0.5f;
        const float band = std::max(r.thickness, r.min_width_dp * dp / flattened);
        const float inner = std::max(0.0f, outer - band);
        const std::uint32_t rgba = pack(r.tint);
        colour disc_tint = r.tint;
        disc_tint.a *= std::clamp(r.fill, 0.0f, 1.0f);
        const std::uint32_t disc = pack(disc_tint);
        const float y = r.centre.y + ring_lift;
        for (int s = 0; s < ring_segments; ++s) {
            float a0 = 2 * pi * static_cast<float>(s) / ring_segments, a1 = 2 * pi * static_cast<float>(s + 1) / ring_segments;
            float c0 = std::cos(a0), s0 = std::sin(a0), c1 = std::cos(a1), s1 = std::sin(a1);
            vec3 q[4] = {{r.centre.x + inner * c0, y, r.centre.z + inner * s0},
                         {r.centre.x + outer * c0, y, r.centre.z + outer * s0},
                         {r.centre.x + outer * c1, y, r.centre.z + outer * s1},
                         {r.centre.x + inner * c1, y, r.centre.z + inner * s1}};
            add_quad(q, {0, 0}, {1, 1}, rgba);
            if (r.fill > 0 && inner > 0) {
                // A fan from the centre: each piece a quad with two corners there.
                vec3 f[4] = {{r.centre.x, y, r.centre.z}, q[0], q[3], {r.centre.x, y, r.centre.z}};
                add_quad(f, {0, 0}, {1, 1}, disc);
            }
        }
    }
}

void FramePacket::add_beams(const DrawList& list, const Camera& camera) {
    vec3 forward = camera.forward();
    for (const BeamDraw& b : list.beams()) {
        vec3 along = b.to - b.from;
        float len = length(along);
        if (len < 1e-5f) continue;
        // Turned about its own axis to face the camera; seen end-on it has no good
        // side, and the camera's right serves.
        vec3 side = cross(along, forward);
        side = length(side) < 1e-5f * len ? camera.right() : normalize(side);
        side = side * (b.width * 0.5f);
        begin_batch(b.texture, b.blend);
        float u0 = b.scroll, u1 = b.scroll + len / std::max(b.repeat_length, 1e-4f);
        vec3 q[4] = {b.from - side, b.to - side, b.to + side, b.from + side};
        add_quad(q, {u0, 0}, {u1, 1}, pack(b.tint));
    }
}

void FramePacket::add_particles(const DrawList& list, const Camera& camera) {
    auto particles = list.particles();
    if (particles.empty()) return;
    // Grouped by blend and texture; within a group of blended ones far to near.
    keys_.clear();
    vec3 forward = camera.forward();
    for (std::uint32_t i = 0; i < particles.size(); ++i) {
        const ParticleDraw& p = particles[i];
        std::uint64_t key = static_cast<std::uint64_t>(p.blend) << 63 | static_cast<std::uint64_t>(p.texture & 0x7fffu) << 48;
        if (p.blend == BlendMode::alpha) key |= static_cast<std::uint64_t>(~ordered(dot(p.position - camera.position, forward))) << 16;
        keys_.push_back({key, i});
    }
    std::sort(keys_.begin(), keys_.end());
    vec3 right = camera.right(), up = camera.up();
    for (const auto& [key, i] : keys_) {
        const ParticleDraw& p = particles[i];
        begin_batch(p.texture, p.blend);
        vec3 r = right * (p.size * 0.5f), u = up * (p.size * 0.5f);
        vec3 q[4] = {p.position - r - u, p.position + r - u, p.position + r + u, p.position - r + u};
        add_quad(q, {0, 1}, {1, 0}, pack(p.tint));
    }
}

void FramePacket::add_texts(const DrawList& list, const Camera& camera) {
    GlyphQuad glyphs[max_text_glyphs];
    for (const TextDraw& t : list.texts()) {
        int n = layout_text(list.text_of(t), t.height, glyphs, max_text_glyphs);
        if (n == 0) continue;
        vec3 right = t.billboard ? camera.right() : t.rotation * vec3{1, 0, 0};
        vec3 up = t.billboard ? camera.up() : t.rotation * vec3{0, 1, 0};
        begin_batch(texture_id(TextureKind::font), BlendMode::alpha);
        std::uint32_t rgba = pack(t.tint);
        for (int g = 0; g < n; ++g) {
            const GlyphQuad& gq = glyphs[g];
            vec3 q[4] = {t.position + right * gq.min.x + up * gq.min.y, t.position + right * gq.max.x + up * gq.min.y,
                         t.position + right * gq.max.x + up * gq.max.y, t.position + right * gq.min.x + up * gq.max.y};
            add_quad(q, gq.uv_min, gq.uv_max, rgba);
        }
        glyphs_ += static_cast<std::uint32_t>(n);
    }
}

}  // namespace qs::render
