/*
 * Rebinding passes through the shared KeyBindings service. Listen marks a row as waiting and sets
 * the service's listening action; update polls heard until a key name arrives, ends the wait and
 * hands the name to bind. Bind keeps the old key, takes a free one or swaps with the action that
 * holds it, changing the live bindings and the settings store together. Load fills the same
 * bindings from the store, and show redraws the rows after each change.
 */
#include "game/flow/KeyRemap.h"

#include "engine/core/log.h"
#include "engine/core/registry.h"
#include "engine/core/world.h"
#include "game/core/services.h"

namespace qs::game {

namespace {
constexpr const char* kDefaultMessage = "Tap an action, then press its new key";
std::size_t at(int action) { return static_cast<std::size_t>(action); }
}  // namespace

void key_store::load(const platform::SettingsStore& store, KeyBindings& keys) {
    for (int i = 0; i < kKeyActionCount; ++i) {
        std::string key = KeyBindings::defaults[at(i)];
        // With nothing stored, the default chosen above stands and nothing is logged.
        if (auto stored = store.get_string(Keys[at(i)])) {
            if (bindable_key(*stored)) key = *stored;
            else Log::warning(std::string("Stored key '") + *stored + "' for " + Names[at(i)] + " is no key the game binds; " + key + " does it");
        }
        keys.set(static_cast<KeyAction>(i), key);
    }
    // Two actions on one key would leave one of them out of reach: all go back.
    for (int i = 0; i < kKeyActionCount; ++i)
        for (int j = i + 1; j < kKeyActionCount; ++j)
            if (keys.keys[at(i)] == keys.keys[at(j)]) {
                // One stored name is enough to clash: it may be the default of another action that
                // has nothing stored.
                Log::warning("Stored keys give " + keys.keys[at(i)] + " to both " + Names[at(i)] + " and " + Names[at(j)] +
                             "; every key is back to its default");
                // Only the live bindings are reset; the store is const here, so its names stay as
                // they were.
                for (int k = 0; k < kKeyActionCount; ++k) keys.set(static_cast<KeyAction>(k), KeyBindings::defaults[at(k)]);
                return;
            }
}

void KeyRemap::fields(Fields& f) {
    QS_SETTING(f, KeyLabels);
    QS_SETTING(f, Message);
    QS_STATE(f, waiting);
}

void KeyRemap::messages(Messages& m) {
    m.method_with<int>("Listen", [this](int a) { Listen(a); });
    m.method("ResetKeys", [this] { ResetKeys(); });
}

void KeyRemap::check(std::vector<std::string>& problems) const {
    if (KeyLabels.size() != static_cast<std::size_t>(kKeyActionCount))
        problems.push_back("KeyRemap: KeyLabels lists " + std::to_string(KeyLabels.size()) + " rows, not one for each of the " +
                           std::to_string(kKeyActionCount) + " actions");
}

KeyBindings* KeyRemap::bindings() const { return world().service<KeyBindings>(); }

void KeyRemap::on_enable() {
    waiting = -1;
    if (Message) Message->text = kDefaultMessage;
    show();
}

// A panel closed while it waits must not swallow the next key pressed in a level.
void KeyRemap::on_disable() {
    // The shared bindings are touched only while this panel is waiting, so closing an idle panel
    // leaves them alone.
    if (KeyBindings* keys = bindings(); keys && waiting >= 0) {
        keys->listening = -1;
        keys->heard.clear();
    }
    waiting = -1;
}

void KeyRemap::update() {
    KeyBindings* keys = bindings();
    if (!keys || waiting < 0 || keys->heard.empty()) return;
    std::string key = std::move(keys->heard);
    // A moved-from string has no guaranteed content, and an empty heard is what tells the next
    // update that no key has come.
    keys->heard.clear();
    keys->listening = -1;
    bind(key);
}

void KeyRemap::Listen(int action) {
    KeyBindings* keys = bindings();
    if (!keys || action < 0 || action >= kKeyActionCount) return;
    // Tapping a second row during a wait simply moves the wait there; the first row keeps its key.
    waiting = action;
    keys->listening = action;
    // A name left over from earlier would otherwise be taken as the answer at the next update.
    keys->heard.clear();
    show();
    say(std::string("Press the new key for ") + key_store::Names[at(action)] + " (Escape: keep " +
        std::string(keys->keys[at(action)]) + ")");
}

// Needs the bindings service and a valid waiting row; update checks for both before it calls.
void KeyRemap::bind(const std::string& key) {
    KeyBindings& keys = *bindings();
    const int action = waiting;
    waiting = -1;
    // A copy, because the swap below still needs the old name while the bindings change.
    const std::string old = keys.keys[at(action)];
    if (key == "Escape") {
        say(std::string(key_store::Names[at(action)]) + " stays on " + std::string(old));
    } else if (!bindable_key(key)) {
        say(std::string(key) + " cannot be given an action; " + key_store::Names[at(action)] + " stays on " + std::string(old));
    } else if (key == old) {
        say(std::string(key_store::Names[at(action)]) + " stays on " + std::string(old));
    } else {
        platform::SettingsStore& store = stored_settings(*this);
        auto tx = store.transaction();  // both ends of a swap, or neither
        KeyAction other{};
        // Looked up before this action gets the key, so the holder found is the other one. With
        // SNEAK on A and BOMB on B, giving SNEAK the B key moves BOMB to A first, then SNEAK to B,
        // and no key ends up shared.
        if (keys.action_of(key, other)) {
            keys.set(other, old);
            store.set_string(key_store::Keys[static_cast<int>(other)], old);
            say(std::string(key) + " was on " + key_store::Names[static_cast<int>(other)] + ": " +
                key_store::Names[static_cast<int>(other)] + " is now on " + std::string(old));
        } else {
            say(std::string(key_store::Names[at(action)]) + " is now on " + std::string(key));
        }
        keys.set(static_cast<KeyAction>(action), key);
        store.set_string(key_store::Keys[at(action)], key);
    }
    show();
}

void KeyRemap::ResetKeys() {
    KeyBindings* keys = bindings();
    if (!keys) return;
    // Ends a wait in progress first, so a key already heard cannot be bound on top of the
    // defaults.
    on_disable();
    platform::SettingsStore& store = stored_settings(*this);
    auto tx = store.transaction();
    for (int i = 0; i < kKeyActionCount; ++i) {
        keys->set(static_cast<KeyAction>(i), KeyBindings::defaults[at(i)]);
        // Removing the entry is enough: load uses the default for an action with no stored key.
        store.delete_key(key_store::Keys[at(i)]);
    }
    say("Every key is back to its default");
    show();
}

void KeyRemap::show() {
    const KeyBindings* keys = bindings();
    // Bounded by both counts, since the scene may list fewer or more labels than there are
    // actions; surplus labels keep their text.
    for (std::size_t i = 0; i < KeyLabels.size() && i < static_cast<std::size_t>(kKeyActionCount); ++i) {
        Text* label = KeyLabels[i].get();
        if (!label) continue;
        const std::string key = !keys ? "" : static_cast<int>(i) == waiting ? "..." : std::string(keys->keys[i]);
        label->text = std::string(key_store::Names[i]) + ":  " + key;
    }
}

void KeyRemap::say(std::string words) {
    if (Message) Message->text = std::move(words);
}

QS_REGISTER_COMPONENT(KeyRemap)

}  // namespace qs::game
