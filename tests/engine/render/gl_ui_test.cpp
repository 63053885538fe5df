// The UI layer on the GL device: shapes drawn through its draw list land on the frame,
// over the 3D scene, at the positions given in points.

#include <imgui.h>

#include "engine/render/ui_layer.h"
#include "tests/engine/render/gl_fixture.h"
#include "tests/engine/render/test_scene.h"

namespace qs::render::test {
namespace {

class GlUi : public GlTest {
protected:
    static void SetUpTestSuite() { start(false); }
    static void TearDownTestSuite() { stop(); }
};

TEST_F(GlUi, OffscreenDensityIsOne) {
    ASSERT_NE(renderer_->ui(), nullptr);
    EXPECT_FLOAT_EQ(renderer_->ui()->pixel_density(), 1.0f);
    EXPECT_NE(renderer_->ui()->font(), nullptr);
}

TEST_F(GlUi, DrawListIsOpenOnlyInsideAFrame) {
    UiLayer* ui = renderer_->ui();
    EXPECT_EQ(ui->draw_list(), nullptr);
    renderer_->begin_frame(1.0f / 60);
    EXPECT_NE(ui->draw_list(), nullptr);
    EXPECT_NE(ui->foreground_draw_list(), nullptr);
    renderer_->end_frame();
    EXPECT_EQ(ui->draw_list(), nullptr);
}

TEST_F(GlUi, ShapesAndTextPaintOverTheScene) {
    DrawList list;
    build_test_scene(list);
    renderer_->begin_frame(1.0f / 60);
    renderer_->draw(list, test_camera(renderer_->aspect()), {});
    UiLayer* ui = renderer_->ui();
    vec2 size = ui->display_size();
    EXPECT_FLOAT_EQ(size.x, 1280);
    EXPECT_FLOAT_EQ(size.y, 720);
    ImDrawList* dl = ui->draw_list();
    ASSERT_NE(dl, nullptr);
    // Over the middle of the floor, so the scene is certainly beneath it.
    dl->AddRectFilled(ImVec2(600, 330), ImVec2(680, 390), IM_COL32(255, 0, 255, 255));
    dl->AddRectFilled(ImVec2(20, 20), ImVec2(300, 70), IM_COL32(0, 0, 0, 255));
    dl->AddText(ui->font(), 32, ImVec2(30, 25), IM_COL32(255, 255, 255, 255), "Level 12");
    renderer_->end_frame();
    EXPECT_GT(renderer_->stats().ui_commands, 0u);
    Image img = renderer_->read_pixels();
    Rgb magenta = average_at(img, 640, 360);
    EXPECT_GT(magenta.r, 245);
    EXPECT_LT(magenta.g, 10);
    EXPECT_GT(magenta.b, 245);
    // The label: white ink on the black bar, so some pixels of each.
    int white = 0, black = 0;
    for (int y = 22; y < 68; ++y)
        for (int x = 22; x < 298; ++x) {
            int l = pixel_at(img, x, y).luminance();
            white += l > 200;
            black += l < 20;
        }
    EXPECT_GT(white, 100);
    EXPECT_GT(black, 2000);
}

TEST_F(GlUi, HalfTransparentFillBlendsWithTheScene) {
    DrawList list;
    add_floor(list);
    Camera cam = test_camera(renderer_->aspect());
    renderer_->begin_frame(1.0f / 60);
    renderer_->draw(list, cam, {});
    renderer_->end_frame();
    Rgb floor = average_at(renderer_->read_pixels(), 640, 360, 6);

    renderer_->begin_frame(1.0f / 60);
    renderer_->draw(list, cam, {});
    renderer_->ui()->draw_list()->AddRectFilled(ImVec2(0, 0), ImVec2(1280, 720), IM_COL32(0, 0, 0, 128));
    renderer_->end_frame();
    Rgb dimmed = average_at(renderer_->read_pixels(), 640, 360, 6);
    EXPECT_NEAR(dimmed.g, floor.g / 2, 6) << "a fade to half black halves the scene";
}

// A UI-only frame the same as the last one is shown again, not drawn again; any change
// (a moved rect, a 3D item, a new clear colour) draws it anew.
TEST_F(GlUi, AnUnchangedUiOnlyFrameIsKeptAndAnyChangeRedraws) {
    auto frame = [&](float x, bool with_floor) {
        DrawList list;
        if (with_floor) add_floor(list);
        renderer_->begin_frame(1.0f / 60);
        renderer_->draw(list, test_camera(renderer_->aspect()), {});
        renderer_->ui()->draw_list()->AddRectFilled(ImVec2(x, 300), ImVec2(x + 80, 380), IM_COL32(255, 0, 255, 255));
        renderer_->end_frame();
        return renderer_->stats().reused;
    };
    frame(100, true);
    EXPECT_FALSE(frame(100, false)) << "the 3D scene went: the frame changed";
    EXPECT_TRUE(frame(100, false));
    const Image kept = renderer_->read_pixels();
    EXPECT_GT(pixel_at(kept, 140, 340).r, 245);
    EXPECT_FALSE(frame(600, false));
    const Image moved = renderer_->read_pixels();
    EXPECT_LT(pixel_at(moved, 140, 340).r, 100) << "the old rect is cleared away";
    EXPECT_GT(pixel_at(moved, 640, 340).r, 245);
    const colour before = renderer_->clear_colour;
    renderer_->clear_colour = {0.5f, 0.1f, 0.1f, 1};
    EXPECT_FALSE(frame(600, false));
    renderer_->clear_colour = before;
    EXPECT_FALSE(frame(600, true)) << "a frame with 3D items is always drawn";
    EXPECT_FALSE(frame(600, true));
}

// At a reduced scene scale the 3D scene is stretched over the frame and the UI is
// still painted pixel for pixel.
TEST_F(GlUi, AScaledDownSceneFillsTheFrameUnderAFullSizeUi) {
    DrawList list;
    add_floor(list);
    const Camera cam = test_camera(renderer_->aspect());
    auto frame = [&] {
        renderer_->begin_frame(1.0f / 60);
        renderer_->draw(list, cam, {});
        renderer_->ui()->draw_list()->AddRectFilled(ImVec2(100, 100), ImVec2(201, 201), IM_COL32(255, 0, 255, 255));
        renderer_->end_frame();
        return renderer_->read_pixels();
    };
    const Image full = frame();
    renderer_->set_quality(1, 1024, 0.5f);
    const Image half = frame();
    renderer_->set_quality(4, 2048, 1);
    ASSERT_EQ(half.width, full.width);
    const Rgb a = average_at(full, 640, 400, 6), b = average_at(half, 640, 400, 6);
    EXPECT_NEAR(a.g, b.g, 12) << "the floor still fills the middle of the frame";
    EXPECT_GT(pixel_at(half, 200, 150).r, 245);
    EXPECT_NE(pixel_at(half, 201, 150).r, 255) << "the rect's edge stays on its pixel";
}

}  // namespace
}  // namespace qs::render::test
