#pragma once
// The built-in bitmap font for text standing in the level: countdown digits, the marks
// over a guard's head, short words. Glyphs are 5 x 7 cells; lower case shows as upper
// case, and a character the font lacks shows as a hollow box so it gets noticed.

#include <string_view>

#include "engine/render/image.h"
#include "engine/render/math.h"

namespace qs::render {

struct GlyphQuad {
    vec2 min, max;        ///< in the text's plane, x right, y up [Unit: m]
    vec2 uv_min, uv_max;  ///< in the font atlas
};

// Longer texts are cut: nothing in a level says more than a few words.
constexpr int max_text_glyphs = 64;

bool font_has_glyph(char c);

// How many quads layout_text makes for a text (its non-space characters, capped).
int glyph_count(std::string_view text);

// Width of a line of text whose letters are height tall. [Unit: m]
float text_width(std::string_view text, float height);

// Lays out one line centred on the origin; writes at most capacity quads (spaces make
// none) and returns how many it wrote.
int layout_text(std::string_view text, float height, GlyphQuad* out, int capacity);

// The atlas texture the quads' uvs point into: white glyphs on transparent.
Image build_font_atlas();

}  // namespace qs::render
