#pragma once
// Textures made by our own code; a draw names one of these or a texture it registered.

#include <cstdint>
#include <optional>
#include <string_view>

#include "engine/render/image.h"

namespace qs::render {

// A texture handle: 0 is none (plain colour), the generated kinds below have fixed
// ids, and textures a game registers get ids after them.
using TextureId = std::uint32_t;

enum class TextureKind : TextureId {
    none = 0,
    white,     ///< plain white, for untextured batches
    checker,   ///< two greys in an 8 x 8 board, for floors
    stripes,   ///< diagonal stripes, for hazards and tubes
    grid,      ///< thin lines on white, for tiles
    beam,      ///< bright core fading to the edges, dashed along u so scrolling shows
    soft_dot,  ///< round, soft-edged: smoke, fire, sparks
    bubble,    ///< a ring with a highlight
    disc,      ///< a solid round badge with a light rim: marks over heads
    dashes,    ///< light and dark halves along u only: a beam banded by lightness, not hue
    font,      ///< the built-in glyph atlas
};

constexpr TextureId texture_id(TextureKind k) { return static_cast<TextureId>(k); }
constexpr TextureId first_custom_texture = texture_id(TextureKind::font) + 1;

// The kind a material's texture name stands for ("checker", "stripes", "beam", ...).
std::optional<TextureKind> texture_kind_from_name(std::string_view name);

// The pixels of a generated kind (none gives an empty image; font gives the atlas).
Image generate_texture(TextureKind kind);

}  // namespace qs::render
