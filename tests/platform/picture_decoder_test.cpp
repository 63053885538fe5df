/*
 * Decodes small generated PNG pictures and checks size, pixel order and channel order, then feeds
 * the decoder input it must refuse with an error text. The shrinking tests work on pictures built
 * directly in memory, so they do not depend on the decoder.
 */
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
    // Row 1 times width 3 plus column 1 is pixel 4, whose red byte is at 16. With the rows upside
    // down, another pixel would be found here.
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
        // One side over the limit is enough: 40 by 2 is refused at 32.
        EXPECT_FALSE(decode_picture(c.bytes, error, c.max_side)) << c.name;
        EXPECT_FALSE(error.empty()) << c.name;
    }
}

// Kept at the size it is drawn: the shape stays, each pixel the mean of those it covers.
TEST(PictureDecoder, ShrinksToASideKeepingItsShape) {
    struct Case {
        int w, h, side, want_w, want_h;
    } cases[] = {{1024, 1024, 128, 128, 128}, {1024, 512, 128, 128, 64}, {300, 900, 90, 30, 90}, {64, 64, 128, 64, 64}};
    for (const auto& c : cases) {
        DecodedPicture p{c.w, c.h, std::vector<std::uint8_t>(static_cast<std::size_t>(c.w * c.h * 4), 7)};
        // The longer side is brought down to the limit and the other follows: 1024 x 512 at 128 is
        // divided by 8 to 128 x 64, and 300 x 900 at 90 by 10 to 30 x 90. A 64 x 64 picture under
        // a limit of 128 is not enlarged.
        shrink_picture(p, c.side);
        EXPECT_EQ(p.width, c.want_w) << c.w << "x" << c.h;
        EXPECT_EQ(p.height, c.want_h) << c.w << "x" << c.h;
        EXPECT_EQ(p.rgba.size(), static_cast<std::size_t>(c.want_w * c.want_h * 4));
    }
    // A 2 x 1 picture of black and white becomes one grey pixel.
    DecodedPicture bw{2, 1, {0, 0, 0, 255, 255, 255, 255, 255}};
    shrink_picture(bw, 1);
    // The mean of 0 and 255 is 127.5, rounded up to 128; the alpha values are both 255 and stay
    // so.
    EXPECT_EQ(bw.rgba, (std::vector<std::uint8_t>{128, 128, 128, 255}));
}

}  // namespace
}  // namespace qs::platform
