#pragma once
// Member-wise conversions between the runtime's math types and the renderer's, for the
// code that fills draw lists from components. Both sides share layout and conventions.

#include "engine/core/math.h"
#include "engine/render/math.h"

namespace qs::render {

inline vec3 to_render(qs::Vec3 v) { return {v.x, v.y, v.z}; }
inline quat to_render(qs::Quat q) { return {q.x, q.y, q.z, q.w}; }
inline colour to_render(qs::Color c) { return {c.r, c.g, c.b, c.a}; }
inline qs::Vec3 to_core(vec3 v) { return {v.x, v.y, v.z}; }
inline qs::Quat to_core(quat q) { return {q.x, q.y, q.z, q.w}; }
inline qs::Color to_core(colour c) { return {c.r, c.g, c.b, c.a}; }

}  // namespace qs::render
