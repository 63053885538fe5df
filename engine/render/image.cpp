/*
 * Saves an RGBA image as a PNG and turns one upside down in place by swapping rows.
 */
#include "engine/render/image.h"

#include <stb/stb_image_write.h>

#include <algorithm>

namespace qs::render {

bool write_png(const std::string& path, const Image& image) {
    if (image.empty()) return false;
    return stbi_write_png(path.c_str(), image.width, image.height, 4, image.rgba.data(), image.width * 4) != 0;
}

void flip_rows(Image& image) {
    const std::size_t row = static_cast<std::size_t>(image.width) * 4;
    // Each swap settles two rows, so half the height is enough; with height 5, row 2 stays put.
    for (int y = 0; y < image.height / 2; ++y) {
        std::uint8_t* a = image.pixel(0, y);
        std::uint8_t* b = image.pixel(0, image.height - 1 - y);
        std::swap_ranges(a, a + row, b);
    }
}

}  // namespace qs::render
