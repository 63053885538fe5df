// The player's own keys: bound from the options' KEYS panel, kept across restarts, and
// read back with care, since the store may hold anything.

#include <filesystem>

#include "engine/core/log.h"
#include "game/flow/KeyRemap.h"
#include "platform/memory_settings_store.h"
#include "tests/game/game_fixture.h"

namespace qs::game {
namespace {

using testing::GameRun;

// Rows count from 0: 0 is MOVE UP, 5 is BOMB, 7 is PAUSE. The string is the label's own, so copy
// it to keep an old wording past the next change. The row must exist in the loaded scene, as the
// lookups are dereferenced at once.
const std::string& label(GameRun& run, int row) {
    return run.find("Menu/KeysPanel/Rows/Key " + std::to_string(row) + "/Label")->get_component<Text>()->text;
}
const std::string& message(GameRun& run) { return run.find("Menu/KeysPanel/Message")->get_component<Text>()->text; }

// Opens the KEYS panel of the menu's options.
void open_keys(GameRun& run) {
    // The frames come first, so that a panel the menu opens by itself is already there to be
    // closed. It may also not be there, hence the lookup instead of an assertion.
    run.frames(2);
    if (Button* close = find_button(run.world(), "CloseRewards")) close->click();
    ASSERT_TRUE(run.click("Options"));
    ASSERT_TRUE(run.click("Keys"));
    run.frames(1);
}

// Taps a row and presses a key, as the window hands it over.
void bind(GameRun& run, int row, const char* key) {
    // ASSERT_TRUE returns from the function it stands in, so a helper using it has to return void.
    ASSERT_TRUE(run.click("Key " + std::to_string(row)));
    run.frames(1);
    // A null return means the waiting panel took the key; a key nobody took comes back by name.
    // The release follows so that the key does not count as held in later steps.
    EXPECT_EQ(run.runner().key_event(key, true), nullptr) << "the key being bound does nothing else";
    run.runner().key_event(key, false);
    run.frames(1);
}

TEST(KeyRemap, RowsBindSwapRefuseAndReset) {
    GameRun run("MainMenu");
    ASSERT_TRUE(run.ok());
    open_keys(run);
    KeyBindings& keys = run.runner().key_bindings();
    EXPECT_EQ(label(run, 0), "MOVE UP:  W");

    // Done by hand instead of through bind, to read the row and the prompt while the wait is still
    // on.
    ASSERT_TRUE(run.click("Key 5"));
    run.frames(1);
    EXPECT_EQ(label(run, 5), "BOMB:  ...");
    EXPECT_EQ(message(run), "Press the new key for BOMB (Escape: keep B)");
    run.runner().key_event("X", true);
    run.frames(1);
    EXPECT_EQ(keys.key(KeyAction::bomb), "X");
    EXPECT_EQ(label(run, 5), "BOMB:  X");
    EXPECT_EQ(run.settings().get_string("KeyBomb"), "X");

    // A key another action had: the two swap, and the panel says which.
    bind(run, 0, "S");
    // MOVE DOWN had S, so it receives the key MOVE UP gave away, W. Both changes must reach the
    // store, though only row 0 was tapped.
    EXPECT_EQ(keys.key(KeyAction::up), "S");
    EXPECT_EQ(keys.key(KeyAction::down), "W");
    EXPECT_EQ(message(run), "S was on MOVE DOWN: MOVE DOWN is now on W");
    EXPECT_EQ(label(run, 1), "MOVE DOWN:  W");
    EXPECT_EQ(run.settings().get_string("KeyMoveDown"), "W");

    struct Refused {
        const char* key;
        const char* says;
    };
    // Escape ends the wait without a complaint, while Up and Return are named as refused. In each
    // case PAUSE keeps P.
    for (const Refused& r : {Refused{"Escape", "PAUSE stays on P"}, Refused{"Up", "Up cannot be given an action; PAUSE stays on P"},
                             Refused{"Return", "Return cannot be given an action; PAUSE stays on P"}}) {
        SCOPED_TRACE(r.key);
        bind(run, 7, r.key);
        EXPECT_EQ(keys.key(KeyAction::pause), "P");
        EXPECT_EQ(message(run), r.says);
        EXPECT_EQ(keys.listening, -1) << "the wait is over either way";
    }

    // Closing the panel mid-wait gives the next key back to the game.
    ASSERT_TRUE(run.click("Key 4"));
    ASSERT_TRUE(run.click("CloseKeys"));
    // The name comes back instead of null, which shows that closing the panel ended the wait begun
    // on row 4.
    EXPECT_STREQ(run.runner().key_event("Escape", true), "Escape");

    ASSERT_TRUE(run.click("Keys"));
    ASSERT_TRUE(run.click("ResetKeys"));
    // Resetting removes the stored entries instead of writing the defaults into them, so both the
    // live table and the absence of each entry are checked.
    for (int i = 0; i < kKeyActionCount; ++i) {
        EXPECT_EQ(keys.keys[static_cast<std::size_t>(i)], KeyBindings::defaults[static_cast<std::size_t>(i)]);
        EXPECT_FALSE(run.settings().has_key(key_store::Keys[i])) << key_store::Keys[i];
    }
    EXPECT_EQ(label(run, 0), "MOVE UP:  W");
}

// Two runners take turns on one fresh data directory. Each has its own key table, so the second
// learns of Left Ctrl from what the first stored.
TEST(KeyRemap, ABindingSurvivesARestart) {
    Log::set_echo(false);
    // mkdtemp writes the directory's name over the X's, so this has to be a writable array and not
    // a pointer to a literal.
    char tmpl[] = "/tmp/qs-keys-XXXXXX";
    const std::filesystem::path dir = mkdtemp(tmpl);
    auto options = [&] {
        app::Options o;
        o.headless = true;
        o.data_dir = dir.string();
        o.content_dir = testing::source_dir() + "/content";
        o.scene = "MainMenu";
        return o;
    };
    {
        app::Runner first(options());
        ASSERT_TRUE(first.start());
        first.step(1.0 / 60);
        // Switches the panel on directly instead of clicking through the options; the step after
        // it runs a frame before the row is clicked.
        first.world().find("Menu/KeysPanel")->set_active(true);
        first.step(1.0 / 60);
        ASSERT_TRUE(find_button(first.world(), "Key 4")->click());
        first.key_event("Left Ctrl", true);
        first.step(1.0 / 60);
        EXPECT_EQ(first.key_bindings().key(KeyAction::sneak), "Left Ctrl");
        // The first runner finishes and goes out of scope before the second starts on the same
        // directory.
        first.finish();
    }
    {
        app::Runner second(options());
        ASSERT_TRUE(second.start());
        EXPECT_EQ(second.key_bindings().key(KeyAction::sneak), "Left Ctrl");
        // The words on screen name it.
        second.input().device = InputDevice::keys;
        std::string words;
        // The wording depends on the device, so keys are chosen first. The stored name Left Ctrl
        // is shown as plain Ctrl.
        ASSERT_TRUE(second.world().service<TextWords>()->expand("sneak", words));
        EXPECT_EQ(words, "hold Ctrl to sneak");
        second.finish();
    }
    std::filesystem::remove_all(dir);
}

TEST(KeyRemap, ARemappedKeyMovesThePlayerAndTheOldOneDoesNot) {
    GameRun run("MainMenu");
    ASSERT_TRUE(run.ok());
    open_keys(run);
    // Bound in the menu and used after a scene change, so the binding has to outlast the menu
    // scene.
    bind(run, 0, "I");
    run.world().load_scene("GamePlay");
    ASSERT_TRUE(run.until_scene("GamePlay"));
    run.seconds(1.5);
    GameObject* player = run.find("Player");
    ASSERT_NE(player, nullptr);
    // Gives the straight distance over the ground, leaving height out. The 0.3 seconds after the
    // release let any leftover movement count here and not in the next measurement.
    auto walked = [&](const char* key) {
        const Vec3 from = player->position();
        run.runner().key_event(key, true);
        run.seconds(0.8);
        run.runner().key_event(key, false);
        run.seconds(0.3);
        const Vec3 to = player->position();
        return std::hypot(to.x - from.x, to.z - from.z);
    };
    EXPECT_LT(walked("W"), 0.05f) << "W no longer moves up";
    EXPECT_GT(walked("I"), 1.0f) << "I does";
}

TEST(KeyRemap, ABadStoredValueFallsBackToTheDefaultAndIsLogged) {
    struct Case {
        const char* key;
        const char* value;
        // Empty when loading must log nothing at all.
        const char* logged;  ///< the warning
        KeyAction action;
        const char* bound;   ///< what the action is on after loading
    };
    // Each case stores a single value. The clash in the KeySneak case therefore comes from MOVE UP
    // still being on its default, W.
    const Case cases[] = {
        {"KeyMoveUp", "Banana", "Stored key 'Banana' for MOVE UP is no key the game binds; W does it", KeyAction::up, "W"},
        {"KeyBomb", "Escape", "Stored key 'Escape' for BOMB is no key the game binds; B does it", KeyAction::bomb, "B"},
        {"KeyC4", "", "Stored key '' for C4 is no key the game binds; C does it", KeyAction::c4, "C"},
        // Two actions on one key: neither would be trusted, so every key goes back.
        {"KeySneak", "W", "Stored keys give W to both MOVE UP and SNEAK; every key is back to its default", KeyAction::sneak, "Left Shift"},
        // A good one is taken as it stands.
        {"KeyPause", "Keypad 5", "", KeyAction::pause, "Keypad 5"},
    };
    // Store, bindings and log capture are new for each case, so no earlier value or warning can
    // satisfy a later one.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        platform::MemorySettingsStore store;
        store.set_string(c.key, c.value);
        KeyBindings keys;
        LogCapture log;
        key_store::load(store, keys);
        EXPECT_EQ(keys.key(c.action), c.bound);
        if (*c.logged) EXPECT_TRUE(log.contains(c.logged, LogLevel::warning));
        else EXPECT_TRUE(log.lines().empty());
    }
    // A value of another type reads as absent.
    platform::MemorySettingsStore store;
    store.set_int("KeyMoveLeft", 4);
    KeyBindings keys;
    key_store::load(store, keys);
    EXPECT_EQ(keys.key(KeyAction::left), "A");
}

}  // namespace
}  // namespace qs::game
