// LARGE TEXT on a phone held either way: every label of every panel of the shipped
// scenes, shown or not yet shown, and every level's hint in its strip, grown by up to a
// quarter, keeps inside its box: no word wider than the box, no more lines than its
// height holds. Measured with the font and the line breaking the painter draws with.

#include <filesystem>
#include <fstream>
#include <regex>

#include "engine/render/ui_layer.h"
#include "engine/ui/text_layout.h"
#include "engine/ui/text_words.h"
#include "engine/ui/ui_painter.h"
#include "game/flow/PlayerOptions.h"
#include "tests/game/flow/shipped_screens.h"
#include "tests/game/game_fixture.h"

namespace qs::game {
namespace {

using testing::GameRun;

// A label too big for its box at the size the painter draws it, or "" when it fits.
std::string overflow(ImFont& font, const Text& t, Rect box, std::string_view words) {
    const float size = grown_size(font, static_cast<float>(t.fontSize), options::kLargeTextScale, box.w, box.h, words);
    if (fits(font, size, box.w, box.h, words)) return "";
    const TextBlock b = wrapped_block(font, size, box.w, words);
    return "'" + std::string(words) + "': " + std::to_string(b.lines) + " lines of " + std::to_string(size) + ", " +
           std::to_string(b.widest) + " wide, in " + std::to_string(box.w) + " x " + std::to_string(box.h);
}

class LargeText : public testing::MeasuredScreen {};

TEST_P(LargeText, EveryLabelKeepsInsideItsBox) {
    const auto& [scene, window] = GetParam();
    UiScreen s = UiViewport::fit(static_cast<float>(window.w), static_cast<float>(window.h)).screen;
    GameRun run(scene, scene == "GamePlay" ? std::optional<int>(1) : std::nullopt);
    ASSERT_TRUE(run.ok());
    run.settings().set_int("LargeText", 1);
    run.world().set_service<UiScreen>(&s);
    run.frames(2);
    std::vector<Text*> labels;
    run.world().find_components(labels, true);
    ASSERT_FALSE(labels.empty());
    for (const Text* t : labels) {
        if (t->text.empty() || !t->object().get_component<RectTransform>()) continue;
        const Rect box = t->object().get_component<RectTransform>()->rect();
        if (box.w <= 1 || box.h <= 1) continue;  // a collapsed placeholder, never drawn
        for (InputDevice d : {InputDevice::touch, InputDevice::keys}) {
            run.runner().input().device = d;
            const std::string problem = overflow(*ui_->font(), *t, box, t->shown());
            EXPECT_EQ(problem, "") << t->object().path();
        }
    }

    if (scene == "GamePlay") {
        // Each level's hint, in the words of each control, in the strip that shows it.
        GameObject* strip = run.find("Levels/Level 01/StartHelp/Text");
        ASSERT_NE(strip, nullptr);
        const Text& t = *strip->get_component<Text>();
        const Rect box = strip->get_component<RectTransform>()->rect();
        const TextWords& words = *run.world().service<TextWords>();
        const std::regex hint_line("^hint \"(.*)\"\\s*$");
        for (const std::string& level : testing::shipped_levels()) {
            std::ifstream in(testing::source_dir() + "/content/levels/" + level + ".level");
            std::smatch m;
            for (std::string line; std::getline(in, line);)
                if (std::regex_match(line, m, hint_line))
                    for (InputDevice d : {InputDevice::touch, InputDevice::keys, InputDevice::pad}) {
                        run.runner().input().device = d;
                        std::string shown;
                        expand_text_words(words, m[1].str(), shown);
                        EXPECT_EQ(overflow(*ui_->font(), t, box, shown), "") << level << "'s hint";
                    }
        }
    }
    run.world().set_service<UiScreen>(nullptr);
}

INSTANTIATE_TEST_SUITE_P(ShippedScenes, LargeText, testing::shipped_screens(), testing::screen_name);

}  // namespace
}  // namespace qs::game
