#pragma once
// A real picture of w x h pixels as PNG bytes, for download and decoding tests: pixel i
// is (i, 10, 200, 255), red counting up.

#include <stb/stb_image_write.h>

#include <string>
#include <vector>

namespace qs::platform::testing {

inline std::string png(int w = 8, int h = 8) {
    std::vector<unsigned char> px(static_cast<std::size_t>(w * h * 4));
    for (int i = 0; i < w * h; ++i) {
        auto at = static_cast<std::size_t>(i) * 4;
        px[at] = static_cast<unsigned char>(i);
        px[at + 1] = 10;
        px[at + 2] = 200;
        px[at + 3] = 255;
    }
    std::string out;
    stbi_write_png_to_func([](void* ctx, void* data, int n) { static_cast<std::string*>(ctx)->append(static_cast<char*>(data), n); }, &out,
                           w, h, 4, px.data(), w * 4);
    return out;
}

}  // namespace qs::platform::testing
