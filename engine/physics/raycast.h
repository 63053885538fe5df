#pragma once

#include <cstdint>
#include <limits>

#include "engine/physics/layers.h"
#include "engine/physics/physics_ids.h"
#include "engine/physics/physics_types.h"

namespace qs::physics {

struct Ray {
    Vec3 origin;
    Vec3 direction{0, 0, 1};  ///< Need not be normalised. [Limit: non-zero]
    float max_distance = std::numeric_limits<float>::infinity();  ///< [Unit: m] [Limit: >= 0]
    std::uint32_t layer_mask = kDefaultRaycastMask;
    bool hit_triggers = true;
};

struct RayHit {
    ColliderId collider;
    BodyId body;               ///< Empty for a collider without a body.
    std::uint64_t user = 0;    ///< The collider's user id.
    Vec3 point;
    Vec3 normal;
    float distance = 0;        ///< Along the ray from its origin. [Unit: m]
};

}  // namespace qs::physics
