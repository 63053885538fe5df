// The first bomb and C4 levels point at the button their lesson is about, just above
// it wherever the HUD puts it, until the player has pressed it.

#include "game/flow/ButtonPointer.h"
#include "tests/game/game_fixture.h"

namespace qs::game {
namespace {

using testing::GameRun;

// Each case starts the level of one lesson, compares the arrow's rectangle with the button's, and
// then presses the key for that button.
TEST(ButtonPointer, PointsAtTheLessonsButtonUntilItIsPressed) {
    struct Case {
        int stage;
        const char* arrow;
        const char* button;
        const char* key;
        bool left_handed;
    };
    const Case cases[] = {
        {18, "Levels/Level 18/BombPointer", "Hud/SimpleBomb", "B", false},
        {19, "Levels/Level 19/C4Pointer", "Hud/C4Bomb", "C", false},
        {18, "Levels/Level 18/BombPointer", "Hud/SimpleBomb", "B", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.arrow) + (c.left_handed ? ", left-handed" : ""));
        GameRun run("GamePlay", c.stage);
        ASSERT_TRUE(run.ok());
        if (c.left_handed) {
            run.settings().set_int("LeftHanded", 1);
            // The scene is loaded again so that the HUD is laid out with the setting just stored.
            // The arrow must follow the button to its new place.
            run.world().load_scene("GamePlay");
        }
        run.seconds(1.5);
        GameObject* arrow = run.find(c.arrow);
        ASSERT_TRUE(arrow && arrow->active_in_hierarchy());
        const Rect a = arrow->get_component<RectTransform>()->rect();
        const Rect b = run.find(c.button)->get_component<RectTransform>()->rect();
        EXPECT_NEAR(a.centre().x, b.centre().x, 1) << "over the button's middle";
        // y grows downwards, so a.y + a.h is the arrow's lower edge and b.y the button's top. With
        // a top at 500, the edge must lie above 460 and at most at 500.
        EXPECT_LE(a.y + a.h, b.y) << "above it, not on it";
        EXPECT_GT(a.y + a.h, b.y - 40) << "close enough to read as pointing at it";
        EXPECT_TRUE(arrow->get_component<Image>()->enabled());

        run.runner().press_key(c.key);
        run.frames(2);
        // Checks the arrow's own switch, so a hidden parent would not count as learnt.
        EXPECT_FALSE(arrow->active_self()) << "pressed once: learnt";
    }
}

}  // namespace
}  // namespace qs::game
