#pragma once
// The engine's maths types as the renderer's own (the renderer knows nothing of core).

#include "engine/core/math.h"
#include "engine/render/math.h"

namespace qs::gfx {

inline render::vec3 to_render(Vec3 a) { return {a.x, a.y, a.z}; }
inline render::quat to_render(Quat a) { return {a.x, a.y, a.z, a.w}; }
inline render::colour to_render(Color a) { return {a.r, a.g, a.b, a.a}; }

}  // namespace qs::gfx
