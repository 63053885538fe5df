/*
 * Drives the renderer that draws nothing through the usual begin_frame, draw, end_frame sequence
 * and checks the statistics it leaves behind. One sample list with known contents feeds the
 * counting tests, so changing it means changing the expected numbers too. The remaining tests
 * cover what a headless renderer answers when asked for pixels, textures or a UI.
 */
#include <gtest/gtest.h>
#include <imgui.h>

#include "engine/render/figure.h"
#include "engine/render/null_renderer.h"

namespace qs::render {
namespace {

// The texts hold three visible characters, one in the first and two in the second, whose space is
// not counted as a glyph.
DrawList sample_list() {
    DrawList list;
    list.add_mesh(MeshShape::plane, vec3{}, quat{}, vec3{10, 1, 10}, Material{});
    Material no_shadow;
    no_shadow.cast_shadows = false;
    list.add_mesh(MeshShape::box, vec3{}, quat{}, vec3{1, 1, 1}, no_shadow);
    append_figure(list, {});
    list.add_beam({{0, 1, 0}, {5, 1, 0}});
    list.add_beam({{0, 1, 0}, {0, 1, 5}});
    for (int i = 0; i < 7; ++i) list.add_particle({{0, static_cast<float>(i), 0}});
    list.add_text("3", {});
    list.add_text("? !", {});
    list.add_ring({{0, 0, 0}, 2});
    return list;
}

TEST(NullRenderer, CountsWhatItIsGiven) {
    NullRenderer r({640, 360, false, {}});
    DrawList list = sample_list();
    r.begin_frame(1.0f / 60);
    r.draw(list, {}, {});
    r.end_frame();
    const RenderStats& s = r.stats();
    EXPECT_EQ(s.meshes, 2u + figure_draw_count);
    EXPECT_EQ(s.shadow_casters, 1u + figure_draw_count - 1);  // the unshadowed box and the visor
    EXPECT_EQ(s.beams, 2u);
    EXPECT_EQ(s.particles, 7u);
    EXPECT_EQ(s.texts, 2u);
    EXPECT_EQ(s.glyphs, 3u);
    EXPECT_EQ(s.rings, 1u);
    // Glyphs and shadow casters are left out of the sum: they are further counts of texts and
    // meshes already included.
    EXPECT_EQ(s.items(), 2u + figure_draw_count + 2 + 7 + 2 + 1);
    EXPECT_EQ(s.gpu_draw_calls, 0u);
    EXPECT_EQ(r.frames(), 1u);
}

// begin_frame clears the statistics but not the frame counter, so an empty second frame reports no
// items and still counts as frame two. Two draws inside one frame accumulate: 7 + 7 particles.
TEST(NullRenderer, FramesStartFromZeroAndDrawsAddUp) {
    NullRenderer r({640, 360, false, {}});
    DrawList list = sample_list();
    r.begin_frame(0);
    r.draw(list, {}, {});
    r.draw(list, {}, {});
    r.end_frame();
    EXPECT_EQ(r.stats().particles, 14u);
    r.begin_frame(0);
    r.end_frame();
    EXPECT_EQ(r.stats().items(), 0u);
    EXPECT_EQ(r.frames(), 2u);
}

TEST(NullRenderer, NoShadowsNoCasters) {
    NullRenderer r({640, 360, false, {}});
    Lighting dark;
    dark.shadows = false;
    r.begin_frame(0);
    r.draw(sample_list(), {}, dark);
    r.end_frame();
    EXPECT_EQ(r.stats().shadow_casters, 0u);
}

TEST(NullRenderer, HasNothingToShow) {
    NullRenderer r({640, 360, false, {}});
    EXPECT_EQ(r.width(), 640);
    EXPECT_EQ(r.height(), 360);
    EXPECT_FLOAT_EQ(r.aspect(), 640.0f / 360.0f);
    EXPECT_TRUE(r.read_pixels().empty());
    EXPECT_FALSE(r.screenshot("/tmp/never-written.png"));
    EXPECT_EQ(r.ui(), nullptr);
}

TEST(NullRenderer, TexturesGetFreshIds) {
    NullRenderer r({64, 64, false, {}});
    Image img(2, 2);
    TextureId a = r.create_texture(img), b = r.create_texture(img);
    EXPECT_GE(a, first_custom_texture);
    EXPECT_NE(a, b);
    // An empty image gets id 0 and does not raise the count, which stays at the two real textures.
    EXPECT_EQ(r.create_texture(Image{}), 0u);
    EXPECT_EQ(r.textures_created(), 2u);
}

// UI code runs headless just as on screen: the draw list is there inside a frame and
// what it drew is counted.
TEST(NullRenderer, UiRunsHeadless) {
    // The third field asks for the UI layer; with false, as in the other tests, ui() is null.
    NullRenderer r({800, 600, true, {}});
    UiLayer* ui = r.ui();
    ASSERT_NE(ui, nullptr);
    EXPECT_EQ(ui->draw_list(), nullptr);
    EXPECT_FLOAT_EQ(ui->pixel_density(), 1);
    EXPECT_FALSE(ui->font_source().empty());
    r.begin_frame(1.0f / 60);
    // The layer has a draw list only between begin_frame and end_frame; the check above sees null
    // before the first frame.
    ASSERT_NE(ui->draw_list(), nullptr);
    EXPECT_FLOAT_EQ(ui->display_size().x, 800);
    EXPECT_FLOAT_EQ(ui->display_size().y, 600);
    ui->draw_list()->AddRectFilled(ImVec2(0, 0), ImVec2(100, 100), IM_COL32(255, 0, 0, 255));
    ui->draw_list()->AddText(ImVec2(10, 10), IM_COL32_WHITE, "Pause");
    r.end_frame();
    EXPECT_GT(r.stats().ui_commands, 0u);
    ASSERT_NE(ui->draw_data(), nullptr);
    // A plain filled rectangle takes four vertices, so more than four shows that the text produced
    // geometry as well.
    EXPECT_GT(ui->draw_data()->TotalVtxCount, 4);
}

TEST(NullRenderer, MissingFontFallsBackToTheBuiltIn) {
    UiDesc desc;
    desc.font_path = "/nonexistent/font.ttf";
    auto ui = UiLayer::create_headless(320, 240, desc);
    EXPECT_NE(ui->font(), nullptr);
    EXPECT_NE(ui->font_source(), desc.font_path);
}

TEST(NullRenderer, TwoUiLayersKeepTheirOwnState) {
    auto a = UiLayer::create_headless(320, 240);
    auto b = UiLayer::create_headless(640, 480);
    // Both frames are open at the same time on purpose. Dear ImGui works on one global current
    // context, so a layer that did not select its own would report the size of the one begun last,
    // 640 instead of 320.
    a->begin_frame(0.1f);
    b->begin_frame(0.1f);
    EXPECT_FLOAT_EQ(a->display_size().x, 320);
    EXPECT_FLOAT_EQ(b->display_size().x, 640);
    a->end_frame();
    b->end_frame();
}

}  // namespace
}  // namespace qs::render
