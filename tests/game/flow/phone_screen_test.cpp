// The shipped scenes on a phone: laid out as the window lays them out at 1280 x 720,
// at 720 x 1480 (held upright) and at 2340 x 1080, every button and picture of every
// panel, shown or not yet shown (the level grid's tiles too), lies on the screen whole
// (a Close button beyond the edge strands the player behind its panel), every button is
// a finger's size (48 dp) and clear of the buttons beside it, and every label readable
// (12 dp).

#include "engine/core/world.h"
#include "engine/ui/ui_painter.h"
#include "tests/game/flow/shipped_screens.h"
#include "tests/game/game_fixture.h"

namespace qs::game {
namespace {

using testing::GameRun;

// The promotion service's own items are never drawn nor tapped: boxes and panels show
// copies of them, laid out where they land.
bool never_shown(const GameObject& o) { return o.path().rfind("Promotion/Service", 0) == 0; }

bool overlap(const Rect& a, const Rect& b) { return a.x < b.x + b.w - 0.5f && b.x < a.x + a.w - 0.5f && a.y < b.y + b.h - 0.5f && b.y < a.y + a.h - 0.5f; }

class PhoneScreen : public ::testing::TestWithParam<testing::SceneAtSize> {};

TEST_P(PhoneScreen, ButtonsAndLabelsAreFingerAndEyeSizedAndOnTheScreen) {
    const auto& [scene, window] = GetParam();
    UiScreen s = UiViewport::fit(static_cast<float>(window.w), static_cast<float>(window.h)).screen;
    GameRun run(scene);
    ASSERT_TRUE(run.ok());
    testing::lay_out_on(run, s);
    auto rect_of = [](const GameObject& o) { return o.get_component<RectTransform>()->rect(); };
    auto on_screen = [&](const GameObject& o) {
        if (!o.get_component<RectTransform>() || never_shown(o)) return;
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
        if (!b->object().get_component<RectTransform>() || never_shown(b->object())) continue;
        Rect r = rect_of(b->object());
        EXPECT_GE(r.w, kMinTouchTarget - 0.5f) << b->object().path() << " is too narrow to tap";
        EXPECT_GE(r.h, kMinTouchTarget - 0.5f) << b->object().path() << " is too low to tap";
    }
    // Buttons side by side in one row or panel never cover each other: a finger meant
    // for one would land on the other. (A grid's tiles on other pages are put away.)
    for (Button* a : buttons)
        for (Button* b : buttons) {
            if (a >= b || a->object().parent() != b->object().parent() || !a->object().active_self() || !b->object().active_self()) continue;
            if (never_shown(a->object()) || !a->object().get_component<RectTransform>() || !b->object().get_component<RectTransform>()) continue;
            EXPECT_FALSE(overlap(rect_of(a->object()), rect_of(b->object()))) << a->object().path() << " covers " << b->object().path();
        }
    for (Text* t : labels) {
        if (never_shown(t->object())) continue;
        EXPECT_GE(t->fontSize, kMinTextSize) << t->object().path() << " is too small to read";
    }
    run.world().set_service<UiScreen>(nullptr);
}

INSTANTIATE_TEST_SUITE_P(ShippedScenes, PhoneScreen, testing::shipped_screens(), testing::screen_name);

}  // namespace
}  // namespace qs::game
