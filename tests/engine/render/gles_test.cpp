// The same scene on a GLES 3.0 context, as a phone would run it: the shaders compile in
// GLSL ES and the picture still shows the scene.

#include <imgui.h>

#include "engine/render/ui_layer.h"
#include "tests/engine/render/gl_fixture.h"
#include "tests/engine/render/test_scene.h"

namespace qs::render::test {
namespace {

class Gles : public GlTest {
protected:
    static void SetUpTestSuite() { start(true); }
    static void TearDownTestSuite() { stop(); }
};

TEST_F(Gles, ContextIsGles) { EXPECT_TRUE(context_->is_gles()) << context_->description(); }

TEST_F(Gles, SceneDrawsLikeOnDesktop) {
    DrawList list;
    build_test_scene(list);
    Camera cam = test_camera(renderer_->aspect());
    renderer_->begin_frame(1.0f / 60);
    renderer_->draw(list, cam, {});
    renderer_->ui()->draw_list()->AddRectFilled(ImVec2(10, 10), ImVec2(60, 60), IM_COL32(255, 0, 255, 255));
    renderer_->end_frame();
    Image img = renderer_->read_pixels();
    ASSERT_FALSE(img.empty());
    vec3 red = world_to_pixel(cam, red_box_centre + vec3{0, red_box_size.y * 0.5f, 0}, img.width, img.height);
    Rgb p = average_at(img, static_cast<int>(red.x), static_cast<int>(red.y));
    EXPECT_GT(p.r, 2 * std::max(p.g, p.b));
    Rgb centre = average_at(img, img.width / 2, img.height / 2, 4);
    EXPECT_GT(centre.g, centre.b);
    Rgb ui = average_at(img, 35, 35);
    EXPECT_GT(ui.r, 245);
    EXPECT_LT(ui.g, 10);
}

}  // namespace
}  // namespace qs::render::test
