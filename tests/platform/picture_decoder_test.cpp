#include <gtest/gtest.h>

#include "platform/picture_decoder.h"
#include "tests/platform/test_png.h"

namespace qs::platform {
namespace {

using testing::png;

TEST(PictureDecoder, DecodesToRgbaRowsTopFirst) {
    std::string error;
    auto picture = decode_picture(png(3, 2), error);
    ASSERT_TRUE(picture) << error;
    EXPECT_EQ(picture->width, 3);
    EXPECT_EQ(picture->height, 2);
    ASSERT_EQ(picture->rgba.size(), 24u);
    EXPECT_EQ(picture->rgba[4 * 4], 4) << "pixel (1, 1) is the fifth";
    EXPECT_EQ(picture->rgba[2], 200);
}

TEST(PictureDecoder, RefusesWhatIsNotAPictureOrTooLarge) {
    std::string good = png(4, 4);
    struct {
        const char* name;
        std::string bytes;
        int max_side;
    } cases[] = {
        {"empty", "", 1024},
        {"text", "<html>Not found</html>", 1024},
        {"cut-off picture", good.substr(0, good.size() / 2), 1024},
        {"too wide", png(40, 2), 32},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(decode_picture(c.bytes, error, c.max_side)) << c.name;
        EXPECT_FALSE(error.empty()) << c.name;
    }
}

}  // namespace
}  // namespace qs::platform
