// Creatures as the player sees them, drawn offscreen through the whole game: a dragon's
// flame and fireballs in the colour of fire, and a tornado's funnel standing over its
// dust. The screenshots are the README's.

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "app/front_end.h"
#include "app/runner.h"
#include "app/scene_drawer.h"
#include "engine/core/game_object.h"
#include "engine/render/camera.h"
#include "engine/render/image.h"
#include "game/hazards/DragonRig.h"
#include "game/hazards/Fireball.h"
#include "game/hazards/TornadoAI.h"
#include "game/hazards/TornadoFunnel.h"
#include "tests/app_gl/offscreen.h"

namespace qs::app {
namespace {

struct CreatureView : Offscreen {
    // Plays stage's solution for seconds and draws the frame.
    static bool play(Runner& runner, FrontEnd& fe, double seconds, std::string& error) {
        if (!fe.open(error)) return false;
        for (int i = 0; i < static_cast<int>(seconds * 60); ++i) runner.step(1.0 / 60);
        fe.draw(1.0f / 60);
        return true;
    }
    static Options stage(int n) {
        Options o = options("GamePlay", n);
        o.script = std::string(QS_TEST_SOURCE_DIR) + "/content/levels/L" + std::to_string(n) + ".solution";
        return o;
    }
    static const std::uint8_t* at(const render::Image& img, const render::Camera& cam, Vec3 p) {
        render::vec3 s = render::world_to_pixel(cam, {p.x, p.y, p.z}, img.width, img.height);
        if (s.x < 0 || s.y < 0 || s.x >= img.width || s.y >= img.height) return nullptr;
        return img.pixel(static_cast<int>(s.x), static_cast<int>(s.y));
    }
};

bool fiery(const std::uint8_t* px) { return px && px[0] > 200 && px[1] > 60 && px[1] < 220 && px[2] < 120; }

// The first dragon level as its first burst goes out, the player still at the start: the
// flame from its jaws and a fireball on its way down the lane are the colour of fire.
TEST_F(CreatureView, ADragonBreathingFireShowsItsFlameAndFireballs) {
    Runner runner(stage(42));
    ASSERT_TRUE(runner.start());
    FrontEnd fe(runner, true);
    std::string error;
    if (!play(runner, fe, 0.75, error)) GTEST_SKIP() << "no GL context here: " << error;
    ASSERT_TRUE(fe.screenshot(shot("qs-dragon-fire.png")));
    std::vector<game::DragonRig*> rigs;
    runner.world().find_components<game::DragonRig>(rigs);
    ASSERT_EQ(rigs.size(), 1u);
    ASSERT_TRUE(rigs[0]->breathing);
    render::Image img = fe.pixels();
    SceneDrawer drawer;
    render::Camera cam = drawer.camera(runner.world(), static_cast<float>(img.width) / static_cast<float>(img.height));
    // In the flame, ahead of the jaws (short of its flickering tip, which the camera of
    // the level's start draws only a few pixels wide).
    const GameObject& d = rigs[0]->object();
    EXPECT_TRUE(fiery(at(img, cam, d.transform_point({0, 1.3f, 2.1f})))) << "the flame";
    std::vector<game::Fireball*> balls;
    runner.world().find_components<game::Fireball>(balls);
    ASSERT_FALSE(balls.empty());
    int shown = 0;
    for (game::Fireball* b : balls) shown += fiery(at(img, cam, b->object().position()));
    EXPECT_GT(shown, 0) << "a fireball in flight";
}

// The whirlwind level as the tornado comes down its shaft to the corridor where the
// player waits: its funnel is what shows there, from its foot to above the player's head.
TEST_F(CreatureView, ATornadoShowsItsFunnelFromFootToTop) {
    Runner runner(stage(43));
    ASSERT_TRUE(runner.start());
    FrontEnd fe(runner, true);
    std::string error;
    if (!play(runner, fe, 7.2, error)) GTEST_SKIP() << "no GL context here: " << error;
    ASSERT_TRUE(fe.screenshot(shot("qs-tornado.png")));
    std::vector<game::TornadoAI*> tornadoes;
    runner.world().find_components<game::TornadoAI>(tornadoes);
    ASSERT_EQ(tornadoes.size(), 1u);
    const render::Image with = fe.pixels();
    // The same frame without the funnel.
    GameObject& t = tornadoes[0]->object();
    t.get_component<game::TornadoFunnel>()->set_enabled(false);
    t.find("Debris")->set_active(false);
    fe.draw(0);
    const render::Image without = fe.pixels();
    SceneDrawer drawer;
    render::Camera cam = drawer.camera(runner.world(), static_cast<float>(with.width) / static_cast<float>(with.height));
    for (float h : {0.6f, 1.7f, 2.8f}) {
        SCOPED_TRACE(h);
        const std::uint8_t* a = at(with, cam, t.position() + Vec3{0, h, 0});
        const std::uint8_t* b = at(without, cam, t.position() + Vec3{0, h, 0});
        ASSERT_NE(a, nullptr);
        const int diff = std::abs(a[0] - b[0]) + std::abs(a[1] - b[1]) + std::abs(a[2] - b[2]);
        EXPECT_GT(diff, 30) << "the funnel shows over what stands behind it";
    }
}

}  // namespace
}  // namespace qs::app
