/*
 * Checks the lookup of built-in textures by name and the pixels generated for them. Images are
 * sampled at a few telling places rather than compared whole, so a pattern may change in detail as
 * long as its cells, edges and centre keep their character.
 */
#include <gtest/gtest.h>

#include "engine/render/texture_kind.h"

namespace qs::render {
namespace {

TEST(TextureKind, NamesFromMaterials) {
    struct Case {
        const char* name;
        std::optional<TextureKind> kind;
    };
    // An empty name is a valid way to say none, while an unknown one gives no value at all.
    // Matching is case sensitive.
    const Case cases[] = {{"checker", TextureKind::checker}, {"stripes", TextureKind::stripes}, {"beam", TextureKind::beam},
                          {"", TextureKind::none},           {"grid", TextureKind::grid},       {"Checker", std::nullopt},
                          {"marble", std::nullopt}};
    for (const Case& c : cases) EXPECT_EQ(texture_kind_from_name(c.name), c.kind) << c.name;
}

TEST(TextureKind, EveryKindButNoneHasPixels) {
    EXPECT_TRUE(generate_texture(TextureKind::none).empty());
    // Walks the ids as numbers, so the built-in kinds must stay contiguous from white up to the
    // first custom id.
    for (TextureId id = texture_id(TextureKind::white); id < first_custom_texture; ++id) {
        Image img = generate_texture(static_cast<TextureKind>(id));
        EXPECT_FALSE(img.empty()) << id;
        EXPECT_EQ(img.rgba.size(), static_cast<std::size_t>(img.width * img.height * 4)) << id;
    }
}

TEST(TextureKind, CheckerAlternatesCells) {
    Image img = generate_texture(TextureKind::checker);
    int cell = img.width / 8;
    // Samples the middle of a cell, away from its borders. Cells whose coordinates add up to an
    // even number, such as (0, 0), (1, 1) and (7, 7), share one shade.
    auto lum = [&](int cx, int cy) { return img.pixel(cx * cell + cell / 2, cy * cell + cell / 2)[0]; };
    EXPECT_NE(lum(0, 0), lum(1, 0));
    EXPECT_NE(lum(0, 0), lum(0, 1));
    EXPECT_EQ(lum(0, 0), lum(1, 1));
    EXPECT_EQ(lum(0, 0), lum(7, 7));
}

TEST(TextureKind, BeamIsSolidInTheMiddleAndClearAtTheEdges) {
    Image img = generate_texture(TextureKind::beam);
    for (int x = 0; x < img.width; x += 7) {
        EXPECT_GT(img.pixel(x, img.height / 2)[3], 150) << x;
        EXPECT_LT(img.pixel(x, 0)[3], 20) << x;
        EXPECT_LT(img.pixel(x, img.height - 1)[3], 20) << x;
    }
}

TEST(TextureKind, DotsFadeToTheCorners) {
    for (TextureKind k : {TextureKind::soft_dot, TextureKind::bubble}) {
        Image img = generate_texture(k);
        // Channel 3 is alpha. It must be exactly 0 in the corners, or the square the dot is drawn
        // on would show.
        EXPECT_EQ(img.pixel(0, 0)[3], 0);
        EXPECT_EQ(img.pixel(img.width - 1, img.height - 1)[3], 0);
        EXPECT_GT(img.pixel(img.width / 2, img.height / 2)[3], 0);
    }
}

}  // namespace
}  // namespace qs::render
