// A mark over a head, drawn offscreen, shows its glyph on its badge. (The game's skins
// are checked the same way in tests/app_gl/skin_looks_view_test.cpp.)

#include <cmath>

#include "engine/core/game_object.h"
#include "tests/engine/gfx/visuals_fixture.h"

namespace qs::render::test {
namespace {

TEST_F(GlVisuals, AMarkShowsOverAHead) {
    World world;
    const Camera cam = Camera::look_at({0, 12, -9}, {0, 0.8f, 0}, 3.2f, renderer_->aspect());
    GameObject& guard = world.create_object("guard");
    guard.set_position({0, 0, 2.5f});
    guard.add_component<HeadMark>().show(HeadMark::Mark::alert);
    world.frame(1.0 / 60);
    Image img = render(world, cam);

    // The mark: a red glyph on a dark badge over the guard's head.
    vec3 mark = world_to_pixel(cam, {0, 2.3f, 2.5f}, img.width, img.height);
    Rgb glyph = average_at(img, static_cast<int>(mark.x), static_cast<int>(mark.y) - 4, 1);
    EXPECT_GT(glyph.r, glyph.g + 80) << "the red '!'";
    Rgb badge = average_at(img, static_cast<int>(mark.x) + 14, static_cast<int>(mark.y), 1);
    EXPECT_LT(badge.luminance(), 90) << "its dark badge";
}

}  // namespace
}  // namespace qs::render::test
