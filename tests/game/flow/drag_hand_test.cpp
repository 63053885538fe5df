// The first stage's drawn hand: it drags for a touch player until they have dragged,
// and keeps away from players on keys or a pad.

#include <cmath>

#include "engine/input/joystick.h"
#include "engine/ui/ui_painter.h"
#include "game/flow/DragHand.h"
#include "tests/game/game_fixture.h"

namespace qs::game {
namespace {

using testing::GameRun;

TEST(DragHand, PressesDragsAndLiftsOverAndOver) {
    DragHand h;
    const DragHand::Pose start = h.pose(0), mid = h.pose(h.Period * 0.5f), lifted = h.pose(h.Period * 0.9f);
    EXPECT_TRUE(start.down && start.shown);
    EXPECT_EQ(start.at, h.From);
    EXPECT_TRUE(mid.down);
    EXPECT_GT(mid.at.x, h.From.x);
    EXPECT_LT(mid.at.x, h.To.x);
    EXPECT_FALSE(lifted.shown);
    EXPECT_EQ(h.pose(h.Period * 3).at, h.From) << "and again";
}

TEST(DragHand, ShowsToTouchPlayersUntilTheyHaveDragged) {
    GameRun run("GamePlay", 0);
    ASSERT_TRUE(run.ok());
    run.frames(3);
    GameObject* hand = run.find("Levels/Level 00/DragHand");
    ASSERT_TRUE(hand && hand->active_in_hierarchy());
    const Image& img = *hand->get_component<Image>();
    EXPECT_TRUE(img.enabled());
    const Vec2 a = hand->get_component<RectTransform>()->offset;
    run.frames(40);
    EXPECT_NE(hand->get_component<RectTransform>()->offset, a) << "it moves";

    InputState& in = run.runner().input();
    in.device = InputDevice::keys;
    run.frames(2);
    EXPECT_FALSE(hand->get_component<Image>()->enabled()) << "a player on keys is told about keys";
    in.device = InputDevice::touch;
    run.seconds(2.2);  // round to a shown part of the stroke
    run.frames(1);
    bool seen = false;
    for (int i = 0; i < 140 && !seen; ++i, run.frames(1)) seen = hand->get_component<Image>()->enabled();
    EXPECT_TRUE(seen) << "back on touch before the player has moved";

    in.drag_active = true;
    in.drag_origin = {640, 500};
    in.drag_position = {700, 480};
    run.seconds(0.6);
    in.drag_active = false;
    run.frames(1);
    EXPECT_FALSE(hand->active_self()) << "learnt: gone for good";
}

// The first crouch level's hand drags only a little, and only sneaking ends its lesson:
// a run does not.
TEST(DragHand, TheSneakLessonIsAShortDragThatOnlySneakingEnds) {
    GameRun run("GamePlay", 10);
    ASSERT_TRUE(run.ok());
    run.seconds(1.5);
    GameObject* hand = run.find("Levels/Level 10/DragHand");
    ASSERT_TRUE(hand && hand->active_in_hierarchy());
    const DragHand& h = *hand->get_component<DragHand>();
    const Joystick& stick = *run.world().find_component<Joystick>();
    // The stroke, as long in dp as the drag it shows, is a sneak.
    const float stroke = std::hypot(h.To.x - h.From.x, h.To.y - h.From.y) / kReferencePerDp;
    EXPECT_LT(stroke / stick.drag_radius, h.MostTilt);

    InputState& in = run.runner().input();
    const float full = stick.drag_length(in);
    auto drag = [&](float dx) {
        in.drag_active = true;
        in.drag_origin = {640, 500};
        in.drag_position = {640 + dx, 500};
        run.seconds(0.8);
        in.drag_active = false;
        run.frames(1);
    };
    drag(full);  // a run
    EXPECT_TRUE(hand->active_self()) << "running is not sneaking";
    drag(-0.4f * full);
    EXPECT_FALSE(hand->active_self()) << "sneaked: learnt";
}

}  // namespace
}  // namespace qs::game
