#include "engine/core/world.h"
#include "engine/ui/ui_painter.h"
#include "tests/game/game_fixture.h"

namespace qs::game {
namespace {

using testing::GameRun;

// Layouts are promised to hold down to a 960-wide screen (a phone held upright lays out
// on 960 x 1706). Every picture and button of every panel, shown or not yet shown, must
// lie on such a screen whole: a Close button beyond the edge strands the player behind
// its panel, and a tile cut in half hides what it grants.
TEST(NarrowScreen, EveryButtonOfTheShippedScenesLiesOnTheScreen) {
    for (const char* scene : {"MainMenu", "GamePlay"}) {
        for (UiScreen s : {UiScreen{960, 720}, UiScreen{960, 1706}}) {
            SCOPED_TRACE(std::string(scene) + " " + std::to_string(int(s.width)) + "x" + std::to_string(int(s.height)));
            GameRun run(scene);
            ASSERT_TRUE(run.ok());
            run.world().set_service<UiScreen>(&s);
            run.frames(2);
            auto on_screen = [&](const GameObject& o) {
                auto* rt = o.get_component<RectTransform>();
                if (!rt) return;
                Rect r = rt->rect();
                if (r.w <= 1 || r.h <= 1) return;  // a collapsed placeholder, never drawn or tapped
                EXPECT_GE(r.x, -0.5f) << o.path();
                EXPECT_GE(r.y, -0.5f) << o.path();
                EXPECT_LE(r.x + r.w, s.width + 0.5f) << o.path();
                EXPECT_LE(r.y + r.h, s.height + 0.5f) << o.path();
            };
            std::vector<Image*> pictures;
            std::vector<Button*> buttons;
            run.world().find_components(pictures, true);
            run.world().find_components(buttons, true);
            ASSERT_FALSE(buttons.empty());
            for (Image* i : pictures) on_screen(i->object());
            for (Button* b : buttons) on_screen(b->object());
            run.world().set_service<UiScreen>(nullptr);
        }
    }
}

}  // namespace
}  // namespace qs::game
