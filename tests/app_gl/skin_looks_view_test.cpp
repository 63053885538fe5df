// The game's skins drawn offscreen: each reads apart from every other at a glance.

#include <cmath>

#include "engine/core/game_object.h"
#include "game/economy/skin_looks.h"
#include "tests/engine/gfx/visuals_fixture.h"

namespace qs::render::test {
namespace {

TEST_F(GlVisuals, TheSkinsReadApart) {
    const int count = static_cast<int>(game::skin_looks().size());
    ASSERT_EQ(count, 6);
    World world;
    const Camera cam = Camera::look_at({0, 12, -9}, {0, 0.8f, 0}, 3.2f, renderer_->aspect());
    for (int i = 0; i < count; ++i) {
        GameObject& o = world.create_object("figure");
        o.set_position({static_cast<float>(i) * 1.6f - 4, 0, 0});
        o.set_euler_angles({0, 180, 0});
        o.add_component<FigureRenderer>().skin = i;
    }
    world.frame(1.0 / 60);
    Image img = render(world, cam);
    const char* dir = std::getenv("QS_SCREENSHOT_DIR");
    write_png(std::string(dir ? dir : output_dir().c_str()) + "/qs-skins.png", img);

    // The middle of each body: no two skins alike there.
    Rgb body[6];
    for (int i = 0; i < count; ++i) {
        vec3 at = world_to_pixel(cam, {static_cast<float>(i) * 1.6f - 4, 0.7f, 0}, img.width, img.height);
        body[i] = average_at(img, static_cast<int>(at.x), static_cast<int>(at.y), 3);
    }
    for (int a = 0; a < count; ++a)
        for (int b = a + 1; b < count; ++b)
            EXPECT_GT(distance(body[a], body[b]), 60) << figure_skin(a)->name << " / " << figure_skin(b)->name;
}

}  // namespace
}  // namespace qs::render::test
