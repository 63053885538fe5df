// The shipped scenes on a phone: laid out as the window lays them out at 1280 x 720,
// at 720 x 1480 (held upright) and at 2340 x 1080, every button and picture of every
// panel, shown or not yet shown, lies on the screen whole (a Close button beyond the
// edge strands the player behind its panel), every button is a finger's size (48 dp)
// and every label readable (12 dp).

#include "engine/core/world.h"
#include "engine/ui/ui_painter.h"
#include "tests/game/game_fixture.h"

namespace qs::game {
namespace {

using testing::GameRun;

struct Window {
    int w, h;
};

// Panels not yet laid out for a phone held upright or for 48 dp targets: the calendar's
// seven day tiles, the store's skin row and the promotion panels need layouts of their
// own (a column of days, a paged skin row). Named here so that the gap stays in sight.
bool not_yet_laid_out(const GameObject& o) {
    static const char* const panels[] = {"Menu/RewardCalendar/CalendarPanel", "Menu/CoinStore/StorePanel", "Menu/Promotions",
                                         "Promotion/Service", "Menu/LevelSelection/LevelSelectionPromotion"};
    const std::string path = o.path();
    for (const char* p : panels)
        if (path.rfind(p, 0) == 0) return true;
    return false;
}

class PhoneScreen : public ::testing::TestWithParam<std::tuple<std::string, Window>> {};

TEST_P(PhoneScreen, ButtonsAndLabelsAreFingerAndEyeSizedAndOnTheScreen) {
    const auto& [scene, window] = GetParam();
    UiScreen s = UiViewport::fit(static_cast<float>(window.w), static_cast<float>(window.h)).screen;
    GameRun run(scene);
    ASSERT_TRUE(run.ok());
    run.world().set_service<UiScreen>(&s);
    run.frames(2);
    auto rect_of = [](const GameObject& o) { return o.get_component<RectTransform>()->rect(); };
    auto on_screen = [&](const GameObject& o) {
        if (!o.get_component<RectTransform>() || not_yet_laid_out(o)) return;
        Rect r = rect_of(o);
        if (r.w <= 1 || r.h <= 1) return;  // a collapsed placeholder, never drawn or tapped
        EXPECT_GE(r.x, -0.5f) << o.path();
        EXPECT_GE(r.y, -0.5f) << o.path();
        EXPECT_LE(r.x + r.w, s.width + 0.5f) << o.path();
        EXPECT_LE(r.y + r.h, s.height + 0.5f) << o.path();
    };
    std::vector<Image*> pictures;
    std::vector<Button*> buttons;
    std::vector<Text*> labels;
    run.world().find_components(pictures, true);
    run.world().find_components(buttons, true);
    run.world().find_components(labels, true);
    ASSERT_FALSE(buttons.empty());
    for (Image* i : pictures) on_screen(i->object());
    for (Button* b : buttons) {
        on_screen(b->object());
        if (!b->object().get_component<RectTransform>() || not_yet_laid_out(b->object())) continue;
        Rect r = rect_of(b->object());
        EXPECT_GE(r.w, kMinTouchTarget - 0.5f) << b->object().path() << " is too narrow to tap";
        EXPECT_GE(r.h, kMinTouchTarget - 0.5f) << b->object().path() << " is too low to tap";
    }
    for (Text* t : labels) {
        if (not_yet_laid_out(t->object())) continue;
        EXPECT_GE(t->fontSize, kMinTextSize) << t->object().path() << " is too small to read";
    }
    run.world().set_service<UiScreen>(nullptr);
}

INSTANTIATE_TEST_SUITE_P(ShippedScenes, PhoneScreen,
                         ::testing::Combine(::testing::Values("MainMenu", "GamePlay"),
                                            ::testing::Values(Window{1280, 720}, Window{720, 1480}, Window{2340, 1080})),
                         [](const auto& info) {
                             const Window& w = std::get<1>(info.param);
                             return std::get<0>(info.param) + "_" + std::to_string(w.w) + "x" + std::to_string(w.h);
                         });

}  // namespace
}  // namespace qs::game
