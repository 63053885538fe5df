// Control words in texts: put in from the world's service, worked out again when the
// player switches control, and raw key names caught before a level ships.

#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "engine/ui/text_words.h"
#include "engine/ui/widgets.h"

namespace qs {
namespace {

struct TwoWords final : TextWords {
    unsigned gen = 0;
    std::string sneak = "drag a little";
    unsigned generation() const override { return gen; }
    bool expand(std::string_view w, std::string& out) const override {
        if (w != "sneak") return false;
        out = sneak;
        return true;
    }
};

TEST(TextWords, KnownWordsArePutInAndEverythingElseStaysAsWritten) {
    TwoWords words;
    struct Case {
        const char* raw;
        const char* shown;
    } cases[] = {
        {"creep ({sneak}) past", "creep (drag a little) past"},
        {"{sneak}{sneak}", "drag a littledrag a little"},
        {"{jump} over", "{jump} over"},    // not a word of the game's: left for a reader to spot
        {"a { with no end", "a { with no end"},
        {"{}", "{}"},
        {"", ""},
    };
    std::string out;
    for (const auto& c : cases) {
        expand_text_words(words, c.raw, out);
        EXPECT_EQ(out, c.shown) << c.raw;
    }
}

TEST(TextWords, ATextIsWorkedOutAgainWhenTheControlOrTheTextChanges) {
    World world;
    world.add_scene({"Ui", 0, "", [](World&, Scene&) { return true; }});
    world.open_scene_now("Ui");
    Text& t = world.create_object("Hint").add_component<Text>();
    t.text = "creep ({sneak})";
    EXPECT_EQ(t.shown(), "creep ({sneak})");  // no service: the text as written
    TwoWords words;
    world.set_service<TextWords>(&words);
    EXPECT_EQ(t.shown(), "creep (drag a little)");
    words.sneak = "hold Shift";
    EXPECT_EQ(t.shown(), "creep (drag a little)");  // same generation: the cached words
    ++words.gen;
    EXPECT_EQ(t.shown(), "creep (hold Shift)");
    t.text = "{sneak} now";
    EXPECT_EQ(t.shown(), "hold Shift now");
    t.text = "plain";
    EXPECT_EQ(t.shown(), "plain");
}

TEST(TextWords, RawKeysAreFoundAndOrdinaryWordsAreNot) {
    struct Case {
        const char* text;
        const char* key;
    } cases[] = {
        {"creep past (hold Shift, or push the stick only a little)", "Shift"},
        {"BOMB (B) in the guard's path", "(B)"},
        {"Drop a C4 here: press C or the flashing button", "press C"},
        {"Hold X to crouch", "Hold X"},
        {"Move with WASD", "WASD"},
        {"use the arrow keys", "arrow keys"},
        {"Pause with Esc", "Esc"},
        {"Shutter and press", ""},          // a level's title, not a key
        {"Shifty guards", ""},
        {"press BOMB", ""},                  // a button by its label
        {"Creep ({sneak}) to the pad", ""},
        {"Drop a C4 ({c4}) in line", ""},
        {"the spaceship", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(raw_key_in(c.text), c.key) << c.text;
}

}  // namespace
}  // namespace qs
