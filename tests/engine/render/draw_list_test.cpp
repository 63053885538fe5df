/*
 * Checks the list that a frame's draws are collected in: characters can be read back through their
 * text entries, clearing empties the list but keeps its buffers, and a mesh's place, turn and size
 * become one model matrix. The image tests cover flipping rows and the false result when a PNG
 * cannot be written.
 */
#include <gtest/gtest.h>

#include "engine/render/draw_list.h"
#include "engine/render/image.h"

namespace qs::render {
namespace {

TEST(DrawList, TextsKeepTheirCharacters) {
    DrawList list;
    list.add_text("3", {});
    // An empty text still takes an entry, so the indices of later texts do not shift.
    list.add_text("", {});
    list.add_text("HIDE!", {});
    ASSERT_EQ(list.texts().size(), 3u);
    EXPECT_EQ(list.text_of(list.texts()[0]), "3");
    EXPECT_EQ(list.text_of(list.texts()[1]), "");
    EXPECT_EQ(list.text_of(list.texts()[2]), "HIDE!");
}

TEST(DrawList, ClearEmptiesButKeepsStorage) {
    DrawList list;
    auto fill = [&] {
        for (int i = 0; i < 50; ++i) {
            list.add_mesh(MeshShape::box, vec3{}, quat{}, vec3{1, 1, 1}, Material{});
            list.add_particle({});
            list.add_text("12", {});
        }
        list.add_beam({});
        list.add_ring({});
    };
    fill();
    // 50 rounds of three draws, plus one beam and one ring.
    EXPECT_EQ(list.size(), 152u);
    // Taken after the first fill, once the buffers have grown; a reallocation during the second
    // fill would normally change these addresses.
    const MeshDraw* meshes = list.meshes().data();
    const ParticleDraw* particles = list.particles().data();
    list.clear();
    EXPECT_TRUE(list.empty());
    fill();
    // The same frame again needs no new memory.
    EXPECT_EQ(list.meshes().data(), meshes);
    EXPECT_EQ(list.particles().data(), particles);
}

TEST(DrawList, MeshByTransformIsTranslateRotateScale) {
    DrawList list;
    list.add_mesh(MeshShape::cone, vec3{1, 2, 3}, quat::yaw(90), vec3{2, 1, 1}, Material{});
    const MeshDraw& m = list.meshes()[0];
    // Scaling takes x from 0.5 to 1, the yaw of 90 turns +X towards -Z, and the translation then
    // gives (1, 2, 2). Another order would land elsewhere.
    vec3 tip = m.model.transform_point({0.5f, 0, 0});
    EXPECT_NEAR(tip.x, 1, 1e-5f);
    EXPECT_NEAR(tip.z, 3 - 1, 1e-5f);
}

TEST(Image, FlipRowsSwapsTopAndBottom) {
    Image img(2, 3);
    img.set(0, 0, 1, 0, 0);
    img.set(1, 2, 9, 0, 0);
    flip_rows(img);
    EXPECT_EQ(img.pixel(0, 2)[0], 1);
    EXPECT_EQ(img.pixel(1, 0)[0], 9);
    // With three rows, row y swaps with row 2 - y, so the middle one stays put.
    EXPECT_EQ(img.pixel(0, 1)[0], 0);
}

TEST(Image, WritingFailsCleanly) {
    EXPECT_FALSE(write_png("/tmp/empty.png", Image{}));
    EXPECT_FALSE(write_png("/nonexistent-dir/x.png", Image(4, 4)));
}

}  // namespace
}  // namespace qs::render
