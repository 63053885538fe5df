#include "platform/picture_decoder.h"

#include <stb/stb_image.h>

#include <climits>

namespace qs::platform {

std::optional<DecodedPicture> decode_picture(std::string_view bytes, std::string& error, int max_side) {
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
    stbi_uc* pixels = stbi_load_from_memory(data, length, &w, &h, &channels, 4);
    if (!pixels) {
        error = std::string("the picture cannot be decoded (") + stbi_failure_reason() + ")";
        return std::nullopt;
    }
    DecodedPicture out;
    out.width = w;
    out.height = h;
    out.rgba.assign(pixels, pixels + static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4);
    stbi_image_free(pixels);
    return out;
}

}  // namespace qs::platform
