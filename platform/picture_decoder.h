#pragma once
// Pictures from downloaded bytes (PNG, JPEG, BMP, GIF, ...), decoded with stb_image
// into 8-bit RGBA rows, top row first: what a texture is made from.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qs::platform {

struct DecodedPicture {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;  ///< width * height * 4 bytes
};

// Nothing (and why in error) when the bytes are not a picture, or are one wider or
// taller than max_side; the size is checked before any pixel is decoded.
std::optional<DecodedPicture> decode_picture(std::string_view bytes, std::string& error, int max_side = 1024);

// The picture made no larger than max_side on either side, its shape kept, each pixel
// the average of those it covers; a picture already that small is left as it is.
void shrink_picture(DecodedPicture& picture, int max_side);

}  // namespace qs::platform
