#include "engine/render/texture_kind.h"

#include <algorithm>
#include <cmath>

#include "engine/render/font.h"

namespace qs::render {
namespace {

std::uint8_t to_byte(float v) { return static_cast<std::uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }

Image fill(int size, auto&& shade) {
    Image img(size, size);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            float u = (static_cast<float>(x) + 0.5f) / static_cast<float>(size);
            float v = (static_cast<float>(y) + 0.5f) / static_cast<float>(size);
            float lum = 1, alpha = 1;
            shade(u, v, lum, alpha);
            std::uint8_t l = to_byte(lum);
            img.set(x, y, l, l, l, to_byte(alpha));
        }
    return img;
}

}  // namespace

std::optional<TextureKind> texture_kind_from_name(std::string_view name) {
    struct Entry {
        std::string_view name;
        TextureKind kind;
    };
    static constexpr Entry table[] = {
        {"", TextureKind::none},         {"none", TextureKind::none},         {"white", TextureKind::white},
        {"checker", TextureKind::checker}, {"stripes", TextureKind::stripes}, {"grid", TextureKind::grid},
        {"beam", TextureKind::beam},     {"soft_dot", TextureKind::soft_dot}, {"bubble", TextureKind::bubble},
        {"disc", TextureKind::disc},     {"dashes", TextureKind::dashes}, {"font", TextureKind::font},
    };
    for (const Entry& e : table)
        if (e.name == name) return e.kind;
    return std::nullopt;
}

// Textures are greyscale and tinted by the draw's colour, so one texture serves every
// material that shares its pattern.
Image generate_texture(TextureKind kind) {
    switch (kind) {
        case TextureKind::none: return {};
        case TextureKind::white: return fill(4, [](float, float, float&, float&) {});
        case TextureKind::checker:
            return fill(64, [](float u, float v, float& l, float&) {
                int cx = static_cast<int>(u * 8), cy = static_cast<int>(v * 8);
                l = ((cx + cy) % 2 == 0) ? 1.0f : 0.78f;
            });
        case TextureKind::stripes:
            return fill(64, [](float u, float v, float& l, float&) {
                float s = std::fmod((u + v) * 4.0f, 1.0f);
                l = s < 0.5f ? 1.0f : 0.25f;
            });
        case TextureKind::grid:
            return fill(64, [](float u, float v, float& l, float&) {
                bool line = u < 1.0f / 32 || v < 1.0f / 32 || u > 31.0f / 32 || v > 31.0f / 32;
                l = line ? 0.55f : 1.0f;
            });
        case TextureKind::beam:
            // u runs along the beam, v across it: a solid band with soft edges and a
            // whiter core, brighter and dimmer along u so that scrolling shows.
            return fill(64, [](float u, float v, float& l, float& a) {
                float across = 1.0f - std::fabs(v * 2 - 1);
                float dash = 0.85f + 0.15f * std::cos(u * 2 * pi);
                l = 0.8f + 0.2f * across * across * across;
                a = std::clamp(across * 2.5f, 0.0f, 1.0f) * dash;
            });
        case TextureKind::soft_dot:
            return fill(32, [](float u, float v, float& l, float& a) {
                float d = std::sqrt((u - 0.5f) * (u - 0.5f) + (v - 0.5f) * (v - 0.5f)) * 2;
                l = 1;
                a = std::clamp(1 - d, 0.0f, 1.0f);
                a *= a;
            });
        case TextureKind::bubble:
            return fill(32, [](float u, float v, float& l, float& a) {
                float d = std::sqrt((u - 0.5f) * (u - 0.5f) + (v - 0.5f) * (v - 0.5f)) * 2;
                float rim = std::clamp(1 - std::fabs(d - 0.85f) * 8, 0.0f, 1.0f);
                float hl = std::clamp(1 - std::sqrt((u - 0.35f) * (u - 0.35f) + (v - 0.35f) * (v - 0.35f)) * 8, 0.0f, 1.0f);
                l = 1;
                a = d > 1 ? 0 : std::max({0.15f, rim, hl});
            });
        case TextureKind::disc:
            return fill(64, [](float u, float v, float& l, float& a) {
                float d = std::sqrt((u - 0.5f) * (u - 0.5f) + (v - 0.5f) * (v - 0.5f)) * 2;
                // Edge smoothed over two texels; a pale rim keeps it apart from dark floors.
                a = std::clamp((1 - d) * 32, 0.0f, 1.0f);
                l = d > 0.84f ? 1.0f : 0.35f;
            });
        case TextureKind::dashes:
            // One band a repeat, constant across: a thin beam minifies its texture hard
            // across its width, which would average finer or diagonal stripes to grey.
            return fill(64, [](float u, float, float& l, float&) { l = u < 0.5f ? 1.0f : 0.22f; });
        case TextureKind::font: return build_font_atlas();
    }
    return {};
}

}  // namespace qs::render
