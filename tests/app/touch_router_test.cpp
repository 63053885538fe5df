// The way a finger goes: onto a button it is the UI's, anywhere else it drags the
// on-screen stick. A drag begun as a level opens, while the player is still held at the
// start, is kept: it steers as soon as the player may move, and the stick says it waits.

#include "app/touch_router.h"
#include "engine/input/joystick.h"
#include "tests/game/game_fixture.h"

namespace qs::app {
namespace {

using game::testing::GameRun;

struct Finger {
    UiPainter ui;
    TouchRouter router{ui};
    UiViewport view = UiViewport::fit(1280, 720);
    Vec2 on(GameRun& run, const std::string& path) { return view.to_screen(run.find(path)->get_component<RectTransform>()->rect().centre()); }
};

float moved(GameObject& player, Vec3 from) {
    const Vec3 p = player.position();
    return std::hypot(p.x - from.x, p.z - from.z);
}

TEST(TouchRouter, ALevelTappedOnTheGridIsSteeredByTheNextDragEvenBeforeThePlayerIsFree) {
    GameRun run("MainMenu");
    ASSERT_TRUE(run.ok());
    run.settings().set_int("Level", 5);
    run.frames(2);
    if (Button* close = find_button(run.world(), "CloseRewards")) close->click();
    ASSERT_TRUE(run.click("Levels"));
    run.frames(1);
    Finger f;
    InputState& in = run.runner().input();
    const Vec2 tile = f.on(run, "Menu/LevelSelection/Grid/Level 3");
    f.router.down(run.world(), in, f.view, tile);
    EXPECT_FALSE(in.drag_active) << "a finger on a tile is the grid's";
    f.router.up(run.world(), in, f.view, tile);
    ASSERT_TRUE(run.until_scene("GamePlay"));
    run.frames(1);

    // At once, while the player is still held at the start.
    GameObject* player = run.find("Player");
    ASSERT_NE(player, nullptr);
    const Vec3 start = player->position();
    const Joystick& stick = *run.world().find_component<Joystick>();
    f.router.down(run.world(), in, f.view, {640, 500});
    f.router.move(run.world(), in, f.view, {640, 440});
    run.frames(2);
    ASSERT_TRUE(in.drag_active);
    EXPECT_TRUE(stick.view().shown);
    EXPECT_TRUE(stick.view().waiting) << "the stick shows that the player cannot move yet";
    EXPECT_LT(moved(*player, start), 0.01f);
    run.seconds(2.0);
    EXPECT_FALSE(stick.view().waiting);
    EXPECT_GT(moved(*player, start), 1.0f) << "the drag held from the first moment steers once the player is free";
    f.router.up(run.world(), in, f.view, {640, 440});
    EXPECT_FALSE(in.drag_active);
    EXPECT_FALSE(stick.view().shown);
}

// A finger that lands on a button stays the UI's however far it is dragged, and the
// next one, landing on the floor, steers.
TEST(TouchRouter, AFingerOnAButtonNeverSteersAndTheNextOneOnTheFloorDoes) {
    GameRun run("GamePlay", 2);
    ASSERT_TRUE(run.ok());
    run.seconds(1.5);
    Finger f;
    InputState& in = run.runner().input();
    const Vec2 bomb = f.on(run, "Hud/SimpleBomb");
    f.router.down(run.world(), in, f.view, bomb);
    f.router.move(run.world(), in, f.view, {bomb.x - 300, bomb.y - 200});
    EXPECT_FALSE(in.drag_active);
    f.router.up(run.world(), in, f.view, {bomb.x - 300, bomb.y - 200});
    f.router.down(run.world(), in, f.view, {640, 420});
    EXPECT_TRUE(in.drag_active);
    f.router.up(run.world(), in, f.view, {640, 420});
}

}  // namespace
}  // namespace qs::app
