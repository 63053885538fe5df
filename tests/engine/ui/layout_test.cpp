// Laying the UI out on windows of any shape: what is anchored to an edge stays at the
// window's edge, and a grid shrinks to stay whole.

#include <gtest/gtest.h>

#include <functional>

#include "engine/core/world.h"
#include "engine/ui/ui_painter.h"
#include "engine/ui/widgets.h"

namespace qs {
namespace {

// The UI is sized by physical size: two reference pixels to a dp, the dp from the
// platform's density or else from the shorter side taken as 360 dp; the shorter side
// holds 720 to 1080 reference pixels whatever the density says.
TEST(UiLayout, TheViewportSizesTheUiByPhysicalSizeInBothOrientations) {
    struct Case {
        float w, h, points_per_dp;
        float scale, screen_w, screen_h;
    } cases[] = {
        {1280, 720, 0, 1, 1280, 720},       // the reference window
        {2560, 1440, 0, 2, 1280, 720},      // the same, denser
        {720, 1480, 0, 1, 720, 1480},       // a phone held upright: the same size of buttons
        {2340, 1080, 0, 1.5f, 1560, 720},   // a dense phone held sideways
        {800, 600, 0, 0.8333f, 960, 720},   // 4:3
        {1920, 720, 0, 1, 1920, 720},       // very wide
        {412, 915, 1, 0.5f, 824, 1830},     // a browser on a phone: its points are dp
        {1024, 768, 1, 0.7111f, 1440, 1080},// a tablet's browser: no sea of tiny buttons
        {300, 500, 1, 0.4167f, 720, 1200},  // smaller than a phone: the UI shrinks to fit
    };
    for (const auto& c : cases) {
        UiViewport v = UiViewport::fit(c.w, c.h, c.points_per_dp);
        EXPECT_NEAR(v.scale, c.scale, 1e-3) << c.w << "x" << c.h;
        EXPECT_NEAR(v.screen.width, c.screen_w, 0.05) << c.w << "x" << c.h;
        EXPECT_NEAR(v.screen.height, c.screen_h, 0.05) << c.w << "x" << c.h;
        // The screen covers the window exactly, from its top-left corner.
        EXPECT_NEAR(v.to_screen({v.screen.width, v.screen.height}).x, c.w, 0.1);
        EXPECT_NEAR(v.to_screen({v.screen.width, v.screen.height}).y, c.h, 0.1);
        EXPECT_EQ(v.to_screen({0, 0}).x, 0);
    }
    UiViewport none = UiViewport::fit(0, 0);  // a minimised window
    EXPECT_EQ(none.scale, 1);
}

struct UiFixture : ::testing::Test {
    World world;
    UiScreen screen;
    UiFixture() { world.add_scene({"Ui", 0, "", [](World&, Scene&) { return true; }}); world.open_scene_now("Ui"); }
    GameObject& rect(const char* name, Vec2 anchor, Vec2 pivot, Vec2 offset, Vec2 size, GameObject* parent = nullptr) {
        GameObject& o = world.create_object(name, parent);
        auto& rt = o.add_component<RectTransform>();
        rt.anchor = anchor;
        rt.pivot = pivot;
        rt.offset = offset;
        rt.size = size;
        return o;
    }
};

TEST_F(UiFixture, EdgeAnchorsFollowTheScreenAndNegativeSizesLeaveMargins) {
    GameObject& hud = rect("Hud", {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {0, 0});
    GameObject& corner = rect("Corner", {1, 1}, {1, 1}, {-10, -10}, {100, 50}, &hud);
    GameObject& band = rect("Band", {0.5f, 0}, {0.5f, 0}, {0, 100}, {-40, -120}, &hud);
    // Without a screen service: the reference screen.
    EXPECT_EQ(corner.get_component<RectTransform>()->rect().x, 1280 - 110);
    screen = {960, 1706};
    world.set_service<UiScreen>(&screen);
    Rect c = corner.get_component<RectTransform>()->rect();
    EXPECT_EQ(c.x + c.w, 950);
    EXPECT_EQ(c.y + c.h, 1696);
    Rect b = band.get_component<RectTransform>()->rect();
    EXPECT_EQ(b.x, 20);
    EXPECT_EQ(b.w, 920);
    EXPECT_EQ(b.y, 100);
    EXPECT_EQ(b.y + b.h, 1706 - 20);
}

TEST_F(UiFixture, AShrinkingGridKeepsEveryCellInsideOnEveryScreen) {
    GameObject& grid = rect("Grid", {0.5f, 0}, {0.5f, 0}, {0, 104}, {0, -112});
    auto& layout = grid.add_component<GridLayoutGroup>();
    layout.cellSize = {56, 56};
    layout.spacing = {6, 6};
    layout.constraintCount = 0;
    layout.padding = {14, 4};
    layout.shrinkToFit = true;
    for (int i = 0; i < 200; ++i) rect("Cell", {0, 0}, {0, 0}, {}, {56, 56}, &grid);
    world.set_service<UiScreen>(&screen);
    for (UiScreen s : {UiScreen{1280, 720}, UiScreen{960, 720}, UiScreen{960, 1706}, UiScreen{1920, 720}}) {
        screen = s;
        Rect area = grid.get_component<RectTransform>()->rect();
        Rect first = layout.cell_rect(0), last = layout.cell_rect(199);
        SCOPED_TRACE(std::to_string(s.width) + "x" + std::to_string(s.height));
        EXPECT_LE(first.w, 56);
        EXPECT_GT(first.w, 30) << "cells stay big enough to tap";
        EXPECT_EQ(first.w, last.w);
        for (std::size_t i : {0u, 19u, 20u, 199u}) {
            Rect r = layout.cell_rect(i);
            EXPECT_GE(r.x, area.x);
            EXPECT_LE(r.x + r.w, area.x + area.w + 0.5f);
            EXPECT_LE(r.y + r.h, area.y + area.h + 0.5f);
        }
        Rect second = layout.cell_rect(1);
        EXPECT_GE(second.x, first.x + first.w) << "cells do not overlap";
    }
    // A fixed column count without shrinking keeps the old placement.
    layout.constraintCount = 20;
    layout.shrinkToFit = false;
    screen = {1280, 720};
    Rect r = layout.cell_rect(21);
    Rect area = grid.get_component<RectTransform>()->rect();
    EXPECT_EQ(r.x, area.x + 14 + 62);
    EXPECT_EQ(r.y, area.y + 4 + 62);
    EXPECT_EQ(r.w, 56);
}

TEST_F(UiFixture, ATapOnALockedButtonRunsItsLockedListenersOnly) {
    // A button beneath it must not get the tap either (later siblings lie on top).
    GameObject& under = rect("Under", {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {300, 300});
    int under_clicks = 0;
    under.add_component<Button>().onClick.add_listener([&] { ++under_clicks; });
    GameObject& b = rect("Locked", {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {100, 100});
    auto& button = b.add_component<Button>();
    int clicks = 0, locked = 0;
    button.onClick.add_listener([&] { ++clicks; });
    button.onLockedClick.add_listener([&] { ++locked; });

    UiPainter ui;
    UiViewport view = UiViewport::fit(1280, 720);
    auto tap = [&](Vec2 p) {
        Vec2 s = view.to_screen(p);
        EXPECT_TRUE(ui.pointer_down(world, view, s));
        ui.pointer_up(world, view, s);
    };
    button.interactable = false;
    tap({640, 360});
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(locked, 1);
    EXPECT_EQ(under_clicks, 0);
    EXPECT_FALSE(button.click()) << "a script's click still cannot press it";
    button.interactable = true;
    tap({640, 360});
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(locked, 1);
    b.set_active(false);
    tap({640, 360});
    EXPECT_EQ(under_clicks, 1) << "a hidden button covers nothing";
}

// A panel's backdrop drawn over a button or slider keeps taps from it; a button's own
// icon, a see-through or click-through panel, and a panel beneath do not.
TEST_F(UiFixture, APanelOverAButtonOrSliderTakesTheTapFromIt) {
    struct Case {
        const char* what;
        std::function<void(GameObject& panel)> make;
        bool reaches;
    } cases[] = {
        {"backdrop over them", [](GameObject&) {}, false},
        {"clear backdrop", [](GameObject& p) { p.get_component<Image>()->color.a = 0; }, true},
        {"click-through group", [](GameObject& p) { p.add_component<CanvasGroup>().blocksRaycasts = false; }, true},
        {"panel on a lower canvas", [](GameObject& p) { p.add_component<Canvas>().sortOrder = -1; }, true},
        {"panel hidden", [](GameObject& p) { p.set_active(false); }, true},
    };
    for (const Case& c : cases) {
        GameObject& menu = rect("Menu", {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {0, 0});
        GameObject& play = rect("Play", {0.5f, 0.5f}, {0.5f, 0.5f}, {-200, 0}, {200, 80}, &menu);
        auto& button = play.add_component<Button>();
        // The button's icon sits over the button and is the button's own.
        rect("Icon", {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {40, 40}, &play).add_component<Image>();
        GameObject& volume = rect("Volume", {0.5f, 0.5f}, {0.5f, 0.5f}, {200, 0}, {200, 20}, &menu);
        volume.add_component<Slider>();
        GameObject& panel = rect("Panel", {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {0, 0}, &menu);
        panel.add_component<Image>();
        c.make(panel);
        Vec2 at_play = play.get_component<RectTransform>()->rect().centre();
        EXPECT_EQ(button_at(world, at_play), c.reaches ? &button : nullptr) << c.what;
        EXPECT_EQ(slider_at(world, volume.get_component<RectTransform>()->rect().centre()) != nullptr, c.reaches) << c.what;
        menu.set_active(false);  // out of the next case's way
    }
}

}  // namespace
}  // namespace qs
