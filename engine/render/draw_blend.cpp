/*
 * Blends two game frames' draw lists into one picture. The output starts as a copy of the later
 * frame, and matched entries are then pulled back towards the earlier one, so whatever is skipped
 * simply stays as the later frame has it. Both frames must have been through finish() first,
 * because blend walks their ranges in key order.
 */
#include "engine/render/draw_blend.h"

#include <algorithm>
#include <cmath>

namespace qs::render {

void DrawFrame::finish() {
    std::sort(ranges.begin(), ranges.end(), [](const DrawRange& a, const DrawRange& b) { return a.key < b.key; });
}

namespace {

struct Blender {
    float t;
    float most_step;
    float turn_cos;  ///< cosine of the largest turn still blended

    bool close(vec3 a, vec3 b) const { return length(b - a) <= most_step; }

    vec3 point(vec3 a, vec3 b) const { return close(a, b) ? lerp(a, b, t) : b; }

    // Columns blended one by one: a small turn keeps the axes' lengths to well within
    // a pixel, and a big one is left alone.
    void model(const mat4& a, mat4& b) const {
        // The fourth column is the translation. Returning early here or below leaves b untouched,
        // as the later frame's matrix.
        const vec3 ta{a.at(0, 3), a.at(1, 3), a.at(2, 3)};
        const vec3 tb{b.at(0, 3), b.at(1, 3), b.at(2, 3)};
        if (!close(ta, tb)) return;
        for (int c = 0; c < 3; ++c) {
            const vec3 ca{a.at(0, c), a.at(1, c), a.at(2, c)};
            const vec3 cb{b.at(0, c), b.at(1, c), b.at(2, c)};
            const float la = length(ca), lb = length(cb);
            // Comparing against la * lb takes scale out of the angle test: with a 45 degree limit,
            // columns of length 2 and 3 need a dot product of at least about 4.24. A column of
            // almost no length has no direction to compare, so it is not tested.
            if (la > 1e-6f && lb > 1e-6f && dot(ca, cb) < turn_cos * la * lb) return;
        }
        for (int i = 0; i < 16; ++i) b.m[i] = a.m[i] + (b.m[i] - a.m[i]) * t;
    }
};

// Blends the components and rescales to unit length, since a straight line between two rotations
// cuts inside the unit sphere. A quaternion and its negation are the same rotation, which is what
// allows the sign flip.
quat nlerp(quat a, quat b, float t) {
    // The shorter way round.
    if (a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w < 0) a = {-a.x, -a.y, -a.z, -a.w};
    quat q{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t};
    const float n = std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w);
    return n > 1e-6f ? quat{q.x / n, q.y / n, q.z / n, q.w / n} : b;
}

}  // namespace

Camera blend(const DrawFrame& prev, const DrawFrame& cur, float t, DrawList& out, const BlendLimits& limits) {
    out = cur.list;  // keeps out's storage once it is big enough
    t = std::clamp(t, 0.0f, 1.0f);
    Camera camera = cur.camera;
    if (t >= 1) return camera;
    const Blender b{t, limits.most_step, std::cos(limits.most_turn * deg_to_rad)};

    auto meshes = out.edit_meshes();
    auto beams = out.edit_beams();
    auto texts = out.edit_texts();
    auto rings = out.edit_rings();
    const auto pm = prev.list.meshes();
    const auto pb = prev.list.beams();
    const auto pt = prev.list.texts();
    const auto pr = prev.list.rings();
    auto p = prev.ranges.begin();
    for (const DrawRange& c : cur.ranges) {
        // The search resumes from the last position, which is valid only while both range lists
        // are sorted by key.
        p = std::lower_bound(p, prev.ranges.end(), c.key, [](const DrawRange& r, std::uint64_t k) { return r.key < k; });
        if (p == prev.ranges.end()) break;
        // p is not advanced on a mismatch, as it may match a later key: with previous keys 1, 4, 7
        // and current keys 2, 4, key 2 stops at 4 and key 4 then finds it.
        if (p->key != c.key) continue;
        // Counts are compared per kind, so a drawer whose meshes changed still has its beams,
        // texts and rings blended.
        if (p->mesh_end - p->mesh_begin == c.mesh_end - c.mesh_begin)
            for (std::uint32_t i = 0; i < c.mesh_end - c.mesh_begin; ++i)
                b.model(pm[p->mesh_begin + i].model, meshes[c.mesh_begin + i].model);
        if (p->beam_end - p->beam_begin == c.beam_end - c.beam_begin)
            for (std::uint32_t i = 0; i < c.beam_end - c.beam_begin; ++i) {
                BeamDraw& d = beams[c.beam_begin + i];
                d.from = b.point(pb[p->beam_begin + i].from, d.from);
                d.to = b.point(pb[p->beam_begin + i].to, d.to);
            }
        if (p->text_end - p->text_begin == c.text_end - c.text_begin)
            for (std::uint32_t i = 0; i < c.text_end - c.text_begin; ++i) {
                TextDraw& d = texts[c.text_begin + i];
                d.position = b.point(pt[p->text_begin + i].position, d.position);
            }
        if (p->ring_end - p->ring_begin == c.ring_end - c.ring_begin)
            for (std::uint32_t i = 0; i < c.ring_end - c.ring_begin; ++i) {
                RingDraw& d = rings[c.ring_begin + i];
                d.centre = b.point(pr[p->ring_begin + i].centre, d.centre);
                // The radius is blended even when the centre jumped too far to be.
                d.radius = pr[p->ring_begin + i].radius * (1 - t) + d.radius * t;
            }
    }

    // A camera that jumped keeps the later frame's pose and size. Aspect and clip planes come from
    // the later frame either way.
    if (b.close(prev.camera.position, camera.position)) {
        camera.position = lerp(prev.camera.position, camera.position, t);
        camera.rotation = nlerp(prev.camera.rotation, camera.rotation, t);
        camera.orthographic_size = prev.camera.orthographic_size + (camera.orthographic_size - prev.camera.orthographic_size) * t;
    }
    return camera;
}

}  // namespace qs::render
