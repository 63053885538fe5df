#include "engine/nav/nav_mesh_source.h"

#include <array>
#include <utility>

#include "engine/core/game_object.h"
#include "engine/core/registry.h"
#include "engine/physics/physics_components.h"

namespace qs {

void NavMeshSource::fields(Fields& f) {
    QS_ENUM(f, kind, {"walkable", "obstacle"});
    QS_SETTING(f, size);
    QS_SETTING(f, center);
}

bool NavMeshSource::add_to(nav::NavMeshInput& input) const {
    Vec3 box_size = size, box_center = center;
    if (box_size == Vec3{}) {
        const BoxCollider* collider = nullptr;
        std::vector<BoxCollider*> boxes;
        object().get_components<BoxCollider>(boxes);
        for (const BoxCollider* b : boxes)
            if (!b->isTrigger) {
                collider = b;
                break;
            }
        if (!collider) return false;
        box_size = collider->size;
        box_center = collider->center;
    }
    const GameObject& o = object();
    Vec3 corner[8];
    for (int i = 0; i < 8; ++i) {
        Vec3 local{(i & 1 ? 0.5f : -0.5f) * box_size.x, (i & 2 ? 0.5f : -0.5f) * box_size.y,
                   (i & 4 ? 0.5f : -0.5f) * box_size.z};
        corner[i] = o.transform_point(box_center + local);
    }
    const Vec3 mid = o.transform_point(box_center);
    // Recast reads a triangle's slope from its winding, so every face is wound to look
    // away from the box's middle, whatever the object's rotation or mirrored scale.
    static constexpr int faces[6][4] = {{0, 1, 3, 2}, {4, 5, 7, 6}, {0, 2, 6, 4}, {1, 3, 7, 5}, {0, 1, 5, 4}, {2, 3, 7, 6}};
    const nav::Surface surface = kind == Kind::walkable ? nav::Surface::walkable : nav::Surface::obstacle;
    auto to_nav = [](Vec3 v) { return nav::Vec3{v.x, v.y, v.z}; };
    static constexpr Vec3 axes[6] = {{0, 0, -1}, {0, 0, 1}, {-1, 0, 0}, {1, 0, 0}, {0, -1, 0}, {0, 1, 0}};
    for (int n = 0; n < 6; ++n) {
        const auto& f = faces[n];
        Vec3 out = (corner[f[0]] + corner[f[1]] + corner[f[2]] + corner[f[3]]) * 0.25f - mid;
        // A box flat along an axis (a floor plate of no thickness) still has a top.
        if (out.length_squared() < 1e-12f) out = o.rotation() * axes[n];
        for (auto [i, j, k] : {std::array<int, 3>{f[0], f[1], f[2]}, std::array<int, 3>{f[0], f[2], f[3]}}) {
            Vec3 p = corner[i], q = corner[j], r = corner[k];
            if (dot(cross(q - p, r - p), out) < 0) std::swap(q, r);
            input.add_triangle(to_nav(p), to_nav(q), to_nav(r), surface);
        }
    }
    return true;
}

QS_REGISTER_COMPONENT(NavMeshSource)

}  // namespace qs
