#pragma once
// GLSL bodies written in the common ground of GLSL 3.30 and GLSL ES 3.00; the context's
// prelude (version line and precisions) goes in front of each.

namespace qs::render::shaders {

extern const char* const lit_vertex;
extern const char* const lit_fragment;
extern const char* const unlit_fragment;
extern const char* const depth_vertex;
extern const char* const depth_fragment;
extern const char* const sprite_vertex;
extern const char* const sprite_fragment;
extern const char* const ui_vertex;
extern const char* const ui_fragment;

}  // namespace qs::render::shaders
