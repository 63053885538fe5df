/*
 * Turns picture bytes into RGBA pixels and shrinks them by averaging boxes of source pixels.
 * Decoding reads the size from the header first, so an oversized picture is refused before memory
 * is spent on its pixels.
 */
#include "platform/picture_decoder.h"

#include <stb/stb_image.h>

#include <algorithm>
#include <climits>

namespace qs::platform {

std::optional<DecodedPicture> decode_picture(std::string_view bytes, std::string& error, int max_side) {
    // stb_image takes the length as an int, so a larger size must not reach the cast below.
    if (bytes.empty() || bytes.size() > static_cast<std::size_t>(INT_MAX)) {
        error = "no picture data";
        return std::nullopt;
    }
    const auto* data = reinterpret_cast<const stbi_uc*>(bytes.data());
    const int length = static_cast<int>(bytes.size());
    int w = 0, h = 0, channels = 0;
    if (!stbi_info_from_memory(data, length, &w, &h, &channels)) {
        error = std::string("not a picture (") + stbi_failure_reason() + ")";
        return std::nullopt;
    }
    if (w <= 0 || h <= 0 || w > max_side || h > max_side) {
        error = "a picture of " + std::to_string(w) + " x " + std::to_string(h) + " is larger than " + std::to_string(max_side) +
                " on a side";
        return std::nullopt;
    }
    // The 4 forces RGBA output whatever the file holds; channels still receives the file's own
    // count, so it must not be used to size the copy.
    stbi_uc* pixels = stbi_load_from_memory(data, length, &w, &h, &channels, 4);
    if (!pixels) {
        error = std::string("the picture cannot be decoded (") + stbi_failure_reason() + ")";
        return std::nullopt;
    }
    DecodedPicture out;
    out.width = w;
    out.height = h;
    // Copied so that stb_image's buffer can be freed here and the result owns its pixels.
    out.rgba.assign(pixels, pixels + static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4);
    stbi_image_free(pixels);
    return out;
}

void shrink_picture(DecodedPicture& picture, int max_side) {
    const int w = picture.width, h = picture.height;
    if (max_side <= 0 || (w <= max_side && h <= max_side)) return;
    // The longer side becomes max_side and the other follows in proportion: 400 x 100 at 100 gives
    // 100 x 25. For 1000 x 2 the division gives 0, which is raised to 1 so that no side vanishes.
    const int nw = w >= h ? max_side : std::max(1, static_cast<int>(static_cast<long>(w) * max_side / h));
    const int nh = h >= w ? max_side : std::max(1, static_cast<int>(static_cast<long>(h) * max_side / w));
    std::vector<std::uint8_t> out(static_cast<std::size_t>(nw) * static_cast<std::size_t>(nh) * 4);
    for (int y = 0; y < nh; ++y) {
        // Source rows y0 up to but not including y1 feed this output row. Shrinking 5 rows to 2
        // takes rows 0-1, then 2-4, with no gap or overlap. Each box has at least one row, which
        // keeps n above zero.
        const int y0 = y * h / nh, y1 = std::max(y0 + 1, (y + 1) * h / nh);
        for (int x = 0; x < nw; ++x) {
            const int x0 = x * w / nw, x1 = std::max(x0 + 1, (x + 1) * w / nw);
            unsigned sum[4] = {0, 0, 0, 0};
            for (int sy = y0; sy < y1; ++sy)
                for (int sx = x0; sx < x1; ++sx) {
                    const std::uint8_t* p = &picture.rgba[(static_cast<std::size_t>(sy) * static_cast<std::size_t>(w) +
                                                            static_cast<std::size_t>(sx)) * 4];
                    for (int c = 0; c < 4; ++c) sum[c] += p[c];
                }
            const unsigned n = static_cast<unsigned>((y1 - y0) * (x1 - x0));
            std::uint8_t* q = &out[(static_cast<std::size_t>(y) * static_cast<std::size_t>(nw) + static_cast<std::size_t>(x)) * 4];
            // Adding n / 2 rounds to nearest: a sum of 11 over 4 pixels gives 3, where plain
            // division gives 2.
            for (int c = 0; c < 4; ++c) q[c] = static_cast<std::uint8_t>((sum[c] + n / 2) / n);
        }
    }
    // Size and pixels change together, as rgba must stay width * height * 4 bytes.
    picture.width = nw;
    picture.height = nh;
    picture.rgba = std::move(out);
}

}  // namespace qs::platform
