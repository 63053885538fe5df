#pragma once
// The player's own keys: a row an action in the options' KEYS panel shows the key it is
// on; tapping a row waits for a key, and the key pressed then does that action. A key
// another action had swaps with it (the other action takes this one's old key), and the
// panel says so; Escape gives up the wait; RESET puts every key back. Each binding is
// kept in the settings store under a key of its own ("KeyMoveUp" ...), read as the game
// starts; a stored name that is no key we bind falls back to the default, logged.

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/input/key_bindings.h"
#include "engine/ui/widgets.h"
#include "platform/settings_store.h"

namespace qs::game {

namespace key_store {
// The store key of each action, in KeyAction order.
inline constexpr const char* Keys[kKeyActionCount] = {"KeyMoveUp", "KeyMoveDown", "KeyMoveLeft", "KeyMoveRight",
                                                      "KeySneak",  "KeyBomb",     "KeyC4",       "KeyPause"};
// What each action is called on its row.
inline constexpr const char* Names[kKeyActionCount] = {"MOVE UP", "MOVE DOWN", "MOVE LEFT", "MOVE RIGHT",
                                                       "SNEAK",   "BOMB",      "C4",        "PAUSE"};
// Reads the stored bindings into keys; any missing or unusable one is the default, and a
// stored one that is unusable (no key we bind, or a key two actions share) is logged.
void load(const platform::SettingsStore& store, KeyBindings& keys);
}  // namespace key_store

class KeyRemap : public Component {
    QS_COMPONENT(KeyRemap)
public:
    std::vector<Ref<Text>> KeyLabels;  ///< One a row, in action order: the row's words.
    Ref<Text> Message;                 ///< Says what the last key did (or what is awaited).
    int waiting = -1;                  ///< state: the row waiting for a key; -1: none

    void fields(Fields& f) override;
    void messages(Messages& m) override;
    void check(std::vector<std::string>& problems) const override;
    void on_enable() override;
    void on_disable() override;
    void update() override;

    void Listen(int action);
    void ResetKeys();

private:
    KeyBindings* bindings() const;
    void bind(const std::string& key);
    void show();
    void say(std::string words);
};

}  // namespace qs::game
