// The new visuals drawn offscreen: six skins that tell apart at a glance, and a mark
// over a head that shows its glyph on its badge.

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/gfx/figure_skin.h"
#include "engine/gfx/gfx.h"
#include "tests/engine/render/gl_fixture.h"

namespace qs::render::test {
namespace {

class GlVisuals : public GlTest {
protected:
    static void SetUpTestSuite() { start(false); }
    static void TearDownTestSuite() { stop(); }

    Image render(World& world, const Camera& camera) {
        DrawList list;
        DrawSystem::of(world).fill(list);
        list.add_mesh(MeshShape::plane, vec3{0, 0, 0}, quat{}, vec3{30, 1, 30}, Material{{0.55f, 0.6f, 0.55f, 1}});
        renderer_->begin_frame(1.0f / 60);
        renderer_->draw(list, camera, Lighting{});
        renderer_->end_frame();
        return renderer_->read_pixels();
    }
};

int distance(Rgb a, Rgb b) { return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b); }

TEST_F(GlVisuals, SixSkinsReadApartAndAMarkShowsOverAHead) {
    World world;
    const Camera cam = Camera::look_at({0, 12, -9}, {0, 0.8f, 0}, 3.2f, renderer_->aspect());
    for (int i = 0; i < figure_skin_count; ++i) {
        GameObject& o = world.create_object("figure");
        o.set_position({static_cast<float>(i) * 1.6f - 4, 0, 0});
        o.set_euler_angles({0, 180, 0});
        o.add_component<FigureRenderer>().skin = i;
    }
    GameObject& guard = world.create_object("guard");
    guard.set_position({0, 0, 2.5f});
    guard.add_component<HeadMark>().show(HeadMark::Mark::alert);
    world.frame(1.0 / 60);
    Image img = render(world, cam);
    const char* dir = std::getenv("QS_SCREENSHOT_DIR");
    write_png(std::string(dir ? dir : output_dir().c_str()) + "/qs-skins.png", img);

    // The middle of each body: no two skins alike there.
    Rgb body[figure_skin_count];
    for (int i = 0; i < figure_skin_count; ++i) {
        vec3 at = world_to_pixel(cam, {static_cast<float>(i) * 1.6f - 4, 0.7f, 0}, img.width, img.height);
        body[i] = average_at(img, static_cast<int>(at.x), static_cast<int>(at.y), 3);
    }
    for (int a = 0; a < figure_skin_count; ++a)
        for (int b = a + 1; b < figure_skin_count; ++b)
            EXPECT_GT(distance(body[a], body[b]), 60) << figure_skin(a)->name << " / " << figure_skin(b)->name;

    // The mark: a red glyph on a dark badge over the guard's head.
    vec3 mark = world_to_pixel(cam, {0, 2.3f, 2.5f}, img.width, img.height);
    Rgb glyph = average_at(img, static_cast<int>(mark.x), static_cast<int>(mark.y) - 4, 1);
    EXPECT_GT(glyph.r, glyph.g + 80) << "the red '!'";
    Rgb badge = average_at(img, static_cast<int>(mark.x) + 14, static_cast<int>(mark.y), 1);
    EXPECT_LT(badge.luminance(), 90) << "its dark badge";
}

}  // namespace
}  // namespace qs::render::test
