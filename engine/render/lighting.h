#pragma once
// The level's light: one sun casting shadows, plus an even fill so shadowed sides still
// read.

#include "engine/render/math.h"

namespace qs::render {

struct Lighting {
    vec3 direction = normalize({-0.35f, -1.0f, 0.45f});  ///< The way the light travels.
    colour light{1.0f, 0.96f, 0.88f, 1};
    float intensity = 0.85f;
    colour ambient{0.36f, 0.39f, 0.46f, 1};
    bool shadows = true;
    float shadow_strength = 0.8f;  ///< 1 removes all direct light in shadow. [Limit: 0..1]
};

}  // namespace qs::render
