// The control words of hints and lessons: each names what the player does with the
// control in use, follows a switch of control or a remapped key, and every shipped
// text reads whole with each control.

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/scene_file.h"
#include "game/core/ControlWords.h"
#include "game/level/GameManager.h"
#include "tests/game/game_fixture.h"

namespace qs::game {
namespace {

using testing::GameRun;

// An unknown word makes expand return false. Turning that into a marker string lets the table
// below list failures beside ordinary phrases.
std::string said(const ControlWords& w, const char* word) {
    std::string out;
    return w.expand(word, out) ? out : "<unknown>";
}

TEST(ControlWords, EachWordNamesTheControlInUse) {
    InputState in;
    KeyBindings keys;
    // The words keep looking at this input state and these bindings, so later changes to either
    // show without building a new object.
    ControlWords words(in, keys);
    // A capital first letter in the word gives a capital in the phrase: "Bomb" yields "Press B",
    // while "bomb" on a pad yields "press X". The lesson words have a phrase of their own on
    // touch, but lessonc4 reads like c4 on keys.
    struct Case {
        InputDevice device;
        const char* word;
        const char* phrase;
    } cases[] = {
        {InputDevice::touch, "move", "drag anywhere to move"},
        {InputDevice::touch, "sneak", "drag a little to sneak"},
        {InputDevice::touch, "Bomb", "Tap the orange BOMB button"},
        {InputDevice::touch, "c4", "tap the red C4 button"},
        {InputDevice::touch, "lessonbomb", "tap the flashing DROP BOMB button"},
        {InputDevice::keys, "move", "move with WASD or the arrow keys"},
        {InputDevice::keys, "sneak", "hold Shift to sneak"},
        {InputDevice::keys, "Bomb", "Press B"},
        {InputDevice::keys, "C4", "Press C"},
        {InputDevice::keys, "lessonc4", "press C"},
        {InputDevice::pad, "move", "tilt the left stick to move"},
        {InputDevice::pad, "sneak", "tilt the stick only a little to sneak"},
        {InputDevice::pad, "bomb", "press X"},
        {InputDevice::pad, "c4", "press Y"},
        {InputDevice::keys, "jump", "<unknown>"},
    };
    for (const auto& c : cases) {
        in.device = c.device;
        EXPECT_EQ(said(words, c.word), c.phrase) << c.word;
    }
}

TEST(ControlWords, ARemappedKeyIsNamedAndCachedTextsAreWorkedOutAgain) {
    InputState in;
    in.device = InputDevice::keys;
    KeyBindings keys;
    ControlWords words(in, keys);
    // A text cached with this number is stale once the number differs. Only inequality is checked,
    // so no particular value or step may be relied on.
    const unsigned before = words.generation();
    // The side is dropped from the name, so "Left Ctrl" is shown as "Ctrl".
    keys.set(KeyAction::sneak, "Left Ctrl");
    // With one direction remapped, the short form WASD no longer fits and the four keys are listed
    // in the order up, left, down, right.
    keys.set(KeyAction::up, "Up");
    EXPECT_NE(words.generation(), before);
    EXPECT_EQ(said(words, "sneak"), "hold Ctrl to sneak");
    EXPECT_EQ(said(words, "move"), "move with Up/A/S/D or the arrow keys");
    // Read again after the remapping, so that the next comparison shows the effect of the device
    // switch alone.
    const unsigned on_keys = words.generation();
    in.device = InputDevice::touch;
    EXPECT_NE(words.generation(), on_keys);
}

TEST(ControlWords, TheStartHintFollowsThePlayersSwitchOfControl) {
    GameRun run("GamePlay", 10);  // the first level that asks to creep
    ASSERT_TRUE(run.ok());
    run.frames(3);
    std::vector<LevelText*> hints;
    run.world().find_components<LevelText>(hints);
    ASSERT_EQ(hints.size(), 1u);
    ASSERT_TRUE(hints[0]->LevStartText);
    const Text& text = *hints[0]->LevStartText;
    EXPECT_EQ(text.shown(), "A guard catches whoever waits near it: keep far off (drag a little to sneak) until the gate opens");
    // No frame is run between the switch and the reading, so shown() itself must notice that the
    // control has changed.
    run.runner().input().device = InputDevice::keys;
    EXPECT_EQ(text.shown(), "A guard catches whoever waits near it: keep far off (hold Shift to sneak) until the gate opens");
    run.runner().input().device = InputDevice::pad;
    EXPECT_EQ(text.shown(), "A guard catches whoever waits near it: keep far off (tilt the stick only a little to sneak) until the gate opens");
}

// A misspelt word would reach the player in braces; a raw key is caught by level-check.
TEST(ControlWords, EveryShippedTextReadsWholeWithEachControl) {
    GameRun run("MainMenu");
    ASSERT_TRUE(run.ok());
    // A separate input state, so changing the device here leaves the running game's own input
    // alone.
    InputState in;
    KeyBindings keys;
    ControlWords words(in, keys);
    int worded = 0;
    for (const auto& e : std::filesystem::directory_iterator(testing::source_dir() + "/content/levels")) {
        if (e.path().extension() != ".level") continue;
        const std::string file = "levels/" + e.path().filename().string();
        const GameObject* level = load_template(run.world(), file);
        ASSERT_TRUE(level) << file;
        std::vector<std::string> texts;
        // Walks the whole level tree with an explicit stack. The order of visiting does not
        // matter, as the texts are only collected.
        std::vector<const GameObject*> stack{level};
        while (!stack.empty()) {
            const GameObject* o = stack.back();
            stack.pop_back();
            // An object can hold a Text, a LevelText or both, and each keeps its raw wording in a
            // different field.
            if (auto* t = o->get_component<Text>()) texts.push_back(t->text);
            if (auto* h = o->get_component<LevelText>()) texts.push_back(h->TypeTextHere);
            for (const auto& c : o->children()) stack.push_back(c.get());
        }
        for (const auto& raw : texts) {
            // Texts without control words have nothing to expand and are left out of the count.
            if (!has_text_words(raw)) continue;
            ++worded;
            for (InputDevice d : {InputDevice::touch, InputDevice::keys, InputDevice::pad}) {
                in.device = d;
                std::string out;
                expand_text_words(words, raw, out);
                // A word that cannot be expanded stays in its braces, so a leftover brace points
                // to a misspelling.
                EXPECT_EQ(out.find('{'), std::string::npos) << file << ": " << out;
            }
        }
    }
    // Without this the test would also pass if no level held a control word, having checked
    // nothing.
    EXPECT_GT(worded, 0);
}

}  // namespace
}  // namespace qs::game
