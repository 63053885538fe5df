/*
 * Checks the built-in font from two sides. layout_text() turns a string into quads centred on the
 * origin, writes them to the caller's array and returns how many it wrote; build_font_atlas()
 * makes the image that the quads' uv windows point into. The last test joins the two by reading
 * the pixels under a laid-out glyph.
 */
#include <gtest/gtest.h>

#include "engine/render/font.h"

namespace qs::render {
namespace {

TEST(Font, HasTheMarksAndDigitsLevelsUse) {
    for (char c : std::string_view("0123456789!?ABCDEFGHIJKLMNOPQRSTUVWXYZabcxyz .:-+x%")) EXPECT_TRUE(font_has_glyph(c)) << c;
    // Characters without a glyph can still be laid out; they show a box, as the atlas test checks.
    for (char c : std::string_view("~@#$^&{}|")) EXPECT_FALSE(font_has_glyph(c)) << c;
}

TEST(Font, LineIsCentredAndLettersAreTheGivenHeight) {
    GlyphQuad q[8];
    int n = layout_text("10", 0.5f, q, 8);
    ASSERT_EQ(n, 2);
    // Centring puts the line's left and right ends at equal distances from x = 0.
    EXPECT_NEAR(q[0].min.x, -q[1].max.x, 1e-5f);
    EXPECT_NEAR(q[1].max.x - q[0].min.x, text_width("10", 0.5f), 1e-5f);
    for (int i = 0; i < n; ++i) {
        EXPECT_NEAR(q[i].max.y - q[i].min.y, 0.5f, 1e-6f);
        EXPECT_NEAR(q[i].min.y, -0.25f, 1e-6f);
        EXPECT_LT(q[i].min.x, q[i].max.x);
    }
    EXPECT_LT(q[0].max.x, q[1].min.x) << "letters do not touch";
}

TEST(Font, SpacesAdvanceWithoutQuads) {
    GlyphQuad a[8], b[8];
    ASSERT_EQ(layout_text("A B", 1, a, 8), 2);
    ASSERT_EQ(layout_text("AB", 1, b, 8), 2);
    // Compares the gap between the two letters rather than their positions, because the wider line
    // is also shifted further left by the centring.
    EXPECT_GT(a[1].min.x - a[0].min.x, b[1].min.x - b[0].min.x);
    EXPECT_EQ(glyph_count("A B"), 2);
}

TEST(Font, CapacityAndCapAreRespected) {
    GlyphQuad q[3];
    // The array holds three quads, so the remaining two characters are dropped instead of being
    // written past its end.
    EXPECT_EQ(layout_text("12345", 1, q, 3), 3);
    std::string long_text(200, 'A');
    // 200 letters go over the cap, so the count stops at max_text_glyphs.
    EXPECT_EQ(glyph_count(long_text), max_text_glyphs);
    EXPECT_EQ(layout_text("", 1, q, 3), 0);
    EXPECT_EQ(text_width("", 1), 0);
}

TEST(Font, LowerCaseSharesTheCapitals) {
    GlyphQuad a[1], b[1];
    layout_text("q", 1, a, 1);
    layout_text("Q", 1, b, 1);
    EXPECT_EQ(a[0].uv_min.x, b[0].uv_min.x);
    EXPECT_EQ(a[0].uv_min.y, b[0].uv_min.y);
}

// Each glyph's uv window holds ink in the atlas, and different glyphs hold different ink.
TEST(Font, QuadsPointAtInkInTheAtlas) {
    Image atlas = build_font_atlas();
    auto ink_of = [&](char c) {
        GlyphQuad q[1];
        EXPECT_EQ(layout_text(std::string_view(&c, 1), 1, q, 1), 1);
        int x0 = static_cast<int>(q[0].uv_min.x * atlas.width), x1 = static_cast<int>(q[0].uv_max.x * atlas.width);
        // The quad's lower edge carries the larger v, because image rows run downwards. The top
        // pixel row therefore comes from uv_max.y and the bottom one from uv_min.y.
        int y0 = static_cast<int>(q[0].uv_max.y * atlas.height), y1 = static_cast<int>(q[0].uv_min.y * atlas.height);
        EXPECT_LT(x0, x1);
        EXPECT_LT(y0, y1) << "the glyph's top is at the smaller v";
        std::string mask;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) mask += atlas.pixel(x, y)[3] > 128 ? '#' : '.';
        // The mask is one string of rows joined without breaks, so comparing two masks compares
        // the ink pixel by pixel.
        return mask;
    };
    std::string one = ink_of('1'), bang = ink_of('!'), missing = ink_of('~');
    EXPECT_NE(one.find('#'), std::string::npos);
    EXPECT_NE(bang.find('#'), std::string::npos);
    EXPECT_NE(missing.find('#'), std::string::npos) << "a missing glyph still shows, as a box";
    EXPECT_NE(one, bang);
    EXPECT_NE(one, missing);
}

}  // namespace
}  // namespace qs::render
