// Panels that open over a screen keep off what the player still needs to read there,
// at the shapes players hold (landscape, a phone upright, a wide phone).

#include "engine/core/world.h"
#include "engine/ui/widgets.h"
#include "tests/game/game_fixture.h"

namespace qs::game {
namespace {

using testing::GameRun;

bool overlap(Rect a, Rect b) { return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h; }

Rect rect_of(GameRun& run, const std::string& path) {
    GameObject* o = run.find(path);
    EXPECT_TRUE(o) << path;
    return o ? o->get_component<RectTransform>()->rect() : Rect{};
}

const UiScreen kShapes[] = {{1280, 720}, {960, 1973}, {1560, 720}};  // 1280x720, 720x1480, 2340x1080

TEST(PanelOverlap, TheSkinRowOpensUnderTheLevelHint) {
    for (UiScreen s : kShapes) {
        SCOPED_TRACE(std::to_string(int(s.width)) + "x" + std::to_string(int(s.height)));
        GameRun run("GamePlay", 10);
        ASSERT_TRUE(run.ok());
        run.world().set_service<UiScreen>(&s);
        run.frames(3);
        ASSERT_TRUE(run.click("Skins"));
        run.frames(1);
        EXPECT_FALSE(overlap(rect_of(run, "Hud/SkinChooser/Row"), rect_of(run, "Levels/Level 10/StartHelp")));
        run.world().set_service<UiScreen>(nullptr);
    }
}

TEST(PanelOverlap, TheCalendarStartsBelowTheMenuBanner) {
    for (UiScreen s : kShapes) {
        SCOPED_TRACE(std::to_string(int(s.width)) + "x" + std::to_string(int(s.height)));
        GameRun run("MainMenu");
        ASSERT_TRUE(run.ok());
        run.world().set_service<UiScreen>(&s);
        run.frames(2);
        ASSERT_TRUE(run.ads().banner_visible());
        ASSERT_EQ(run.ads().banner_position(), platform::BannerPosition::top);
        EXPECT_GE(rect_of(run, "Menu/RewardCalendar/CalendarPanel/Box").y, 50) << "the banner is 50 high";
        run.world().set_service<UiScreen>(nullptr);
    }
}

}  // namespace
}  // namespace qs::game
