#pragma once
// Which key does what on the keyboard, by the keys' names as SDL gives them ("W",
// "Left Shift"). The app maps presses through it and on-screen words name its keys,
// so a player who moves an action to another key sees that key named. The arrow keys
// steer and Escape pauses as well, whatever the bindings say; Escape, Enter and the
// window's own keys (F3, F11) are fixed and never bound.

#include <array>
#include <string>
#include <string_view>

namespace qs {

enum class KeyAction { up, down, left, right, sneak, bomb, c4, pause };
constexpr int kKeyActionCount = 8;

struct KeyBindings {
    static constexpr std::array<const char*, kKeyActionCount> defaults{"W", "S", "A", "D", "Left Shift", "B", "C", "P"};

    std::array<std::string, kKeyActionCount> keys{defaults[0], defaults[1], defaults[2], defaults[3],
                                                  defaults[4], defaults[5], defaults[6], defaults[7]};
    unsigned generation = 0;  ///< Goes up on every change, so those who cache a key look again.

    const std::string& key(KeyAction a) const { return keys[static_cast<std::size_t>(a)]; }
    void set(KeyAction a, std::string name) {
        keys[static_cast<std::size_t>(a)] = std::move(name);
        ++generation;
    }
    // The action a key does, or false when it does none.
    bool action_of(std::string_view name, KeyAction& out) const {
        for (int i = 0; i < kKeyActionCount; ++i)
            if (keys[static_cast<std::size_t>(i)] == name) {
                out = static_cast<KeyAction>(i);
                return true;
            }
        return false;
    }

    // Waiting for the key a player gives an action (the options' key rows): while
    // listening, the app hands the next key pressed to `heard` and does nothing else
    // with it, so the key that is being bound neither moves nor pauses.
    int listening = -1;  ///< the KeyAction waited for; -1: none
    std::string heard;   ///< the key pressed while listening; the one listening clears it
};

// Whether a key by that name may take an action: a key of a common keyboard that SDL
// names so, and none of the fixed ones (arrows, Escape, Enter, F3, F11). Stored
// bindings are checked with it, since the store may hold anything.
bool bindable_key(std::string_view name);

}  // namespace qs
