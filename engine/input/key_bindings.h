#pragma once
// Which key does what on the keyboard, by the keys' names as SDL gives them ("W",
// "Left Shift"). The app maps presses through it and on-screen words name its keys,
// so a player who moves an action to another key sees that key named. The arrow keys
// steer as well, whatever the letters are; Escape and Enter are fixed.

#include <array>
#include <string>
#include <string_view>

namespace qs {

enum class KeyAction { up, down, left, right, sneak, bomb, c4 };
constexpr int kKeyActionCount = 7;

struct KeyBindings {
    std::array<std::string, kKeyActionCount> keys{"W", "S", "A", "D", "Left Shift", "B", "C"};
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
};

}  // namespace qs
