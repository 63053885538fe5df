// Nothing a player must read or tap runs off a phone's screen or hides under a button:
// at 1280 x 720, 720 x 1480 and 2340 x 1080, with text as set and with LARGE TEXT, in
// the words of touch, keys and a pad, every label of every panel (shown or not yet
// shown, the level grid's too) and the words the game writes into labels as it plays (a
// death's cause and its tip) land between the screen's edges as the painter draws them,
// and no label lies under a button it does not belong to.

#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

#include "engine/core/world.h"
#include "engine/render/ui_layer.h"
#include "engine/ui/text_layout.h"
#include "engine/ui/ui_painter.h"
#include "game/flow/PlayerOptions.h"
#include "game/economy/wallet.h"
#include "game/level/GameOverController.h"
#include "tests/game/flow/shipped_screens.h"
#include "tests/game/game_fixture.h"

namespace qs::game {
namespace {

using testing::GameRun;

bool overlap(const Rect& a, const Rect& b) {
    return a.x < b.x + b.w - 0.5f && b.x < a.x + a.w - 0.5f && a.y < b.y + b.h - 0.5f && b.y < a.y + a.h - 0.5f;
}

bool within(const GameObject& ancestor, const GameObject* o) {
    for (; o; o = o->parent())
        if (o == &ancestor) return true;
    return false;
}

// The panel a thing is drawn in: its nearest object with a canvas (nullptr: the scene's
// own). A panel on a canvas of its own covers what lies under it.
const GameObject* panel_of(const GameObject& o) {
    for (const GameObject* p = &o; p; p = p->parent())
        if (p->get_component<Canvas>()) return p;
    return nullptr;
}

// The words the game puts into a label while it plays, beside the labels' own.
std::vector<std::pair<const char*, const char*>> written_while_playing() {
    std::vector<std::pair<const char*, const char*>> out;
    for (const char* cause : death_cause::all) {
        out.emplace_back("Hud/GameOverPanel/Box/Title", cause);
        out.emplace_back("Hud/GameOverPanel/Box/Tip", death_cause::tip_for(cause));
    }
    out.emplace_back("Hud/StageLabel", "Stage # 200");
    out.emplace_back("Menu/CoinStore/StorePanel/PacksHeading", economy::kCoinsShort);
    out.emplace_back("Menu/LevelSelection/LockedMessage", "Stage 200 is locked: win stage 199 first");
    out.emplace_back("Hud/SkinChooser/Row/Hint", "Not yours yet: skins are sold in the main menu's STORE");
    return out;
}

class ScreenEdges : public testing::MeasuredScreen {};

TEST_P(ScreenEdges, EveryLabelLandsOnTheScreenAndClearOfOtherButtons) {
    const auto& [scene, window] = GetParam();
    UiScreen s = UiViewport::fit(static_cast<float>(window.w), static_cast<float>(window.h)).screen;
    GameRun run(scene, scene == "GamePlay" ? std::optional<int>(1) : std::nullopt);
    ASSERT_TRUE(run.ok());
    run.world().set_service<UiScreen>(&s);
    run.frames(2);
    if (GameObject* grid = run.world().find("Menu/LevelSelection")) {
        grid->set_active(true);
        run.frames(1);
    }
    std::vector<Text*> labels;
    std::vector<Button*> buttons;
    run.world().find_components(labels, true);
    run.world().find_components(buttons, true);
    ASSERT_FALSE(labels.empty());

    struct Setting {
        float scale;
        InputDevice device;
        const char* name;
    };
    std::vector<Setting> settings;
    for (const float scale : {1.0f, options::kLargeTextScale})
        for (InputDevice device : {InputDevice::touch, InputDevice::keys, InputDevice::pad})
            settings.push_back({scale, device, scale > 1 ? "with LARGE TEXT" : "as set"});
    // Each label in each setting, with the words the game writes into some as it plays.
    auto each_label = [&](auto&& with) {
        for (const Setting& set : settings) {
            run.runner().input().device = set.device;
            for (Text* t : labels) with(*t, t->shown(), set);
            for (const auto& [path, words] : written_while_playing()) {
                GameObject* o = run.world().find(path);
                if (!o) continue;  // a label of another scene
                Text& t = *o->get_component<Text>();
                const std::string before = t.text;
                t.text = words;
                with(t, t.shown(), set);
                t.text = before;
            }
        }
    };
    // Where a label's words land, as the painter draws them; nothing when it draws none.
    auto drawn = [&](const Text& t, std::string_view words, const Setting& set) -> std::optional<Rect> {
        const auto* rt = t.object().get_component<RectTransform>();
        if (words.empty() || !rt) return std::nullopt;
        const Rect box = rt->rect();
        if (box.w <= 1 || box.h <= 1) return std::nullopt;  // a collapsed placeholder, never drawn
        const DrawnText d = drawn_text(*ui_->font(), static_cast<float>(t.fontSize), set.scale, box.x, box.y, box.w, box.h,
                                       t.alignment, words);
        return Rect{d.x, d.y, d.w, d.h};
    };
    auto named = [](const Text& t, std::string_view words, const Setting& set) {
        return t.object().path() + " '" + std::string(words) + "' " + set.name;
    };

    // Every label of every panel, shown or not: between the screen's edges.
    each_label([&](const Text& t, std::string_view words, const Setting& set) {
        const std::optional<Rect> d = drawn(t, words, set);
        if (!d) return;
        EXPECT_GE(d->y, -kTextSlack) << named(t, words, set) << " runs past the top edge";
        EXPECT_LE(d->y + d->h, s.height + kTextSlack) << named(t, words, set) << " runs past the bottom edge";
        EXPECT_GE(d->x, -kTextSlack) << named(t, words, set) << " runs past the left edge";
        EXPECT_LE(d->x + d->w, s.width + kTextSlack) << named(t, words, set) << " runs past the right edge";
    });

    // Each panel opened in turn, as its own code sets it up (a skin's OWNED in place of
    // its price): no label it shows lies under a button of that panel it is not on.
    std::vector<const GameObject*> panels{nullptr};
    for (const Text* t : labels)
        if (const GameObject* p = panel_of(t->object()); std::find(panels.begin(), panels.end(), p) == panels.end()) panels.push_back(p);
    for (const GameObject* panel : panels) {
        std::vector<GameObject*> opened;
        for (GameObject* o = const_cast<GameObject*>(panel); o; o = o->parent())
            if (!o->active_self()) {
                o->set_active(true);
                opened.push_back(o);
            }
        run.frames(1);
        std::vector<const Button*> shown;
        for (const Button* b : buttons)
            if (b->object().active_in_hierarchy() && panel_of(b->object()) == panel && b->object().get_component<RectTransform>())
                shown.push_back(b);
        each_label([&](const Text& t, std::string_view words, const Setting& set) {
            if (!t.object().active_in_hierarchy() || panel_of(t.object()) != panel) return;
            const std::optional<Rect> d = drawn(t, words, set);
            if (!d) return;
            for (const Button* b : shown) {
                const GameObject& bo = b->object();
                if (within(bo, &t.object()) || within(t.object(), &bo)) continue;
                EXPECT_FALSE(overlap(*d, bo.get_component<RectTransform>()->rect())) << named(t, words, set) << " lies under " << bo.path();
            }
        });
        for (GameObject* o : opened) o->set_active(false);
        run.frames(1);
    }
    run.world().set_service<UiScreen>(nullptr);
}

INSTANTIATE_TEST_SUITE_P(ShippedScenes, ScreenEdges, testing::shipped_screens(), testing::screen_name);

}  // namespace
}  // namespace qs::game
