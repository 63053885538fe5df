/*
 * Decides by exact match whether a key name may be bound; a name that is not listed is refused.
 */
#include "engine/input/key_bindings.h"

namespace qs {

bool bindable_key(std::string_view n) {
    if (n.size() == 1) {
        // Lower case fails: "W" passes and "w" does not.
        const char c = n[0];
        // SDL names letter keys in capitals.
        return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || std::string_view(",./;'[]\\-=`").find(c) != std::string_view::npos;
    }
    // Compared whole and with case, so "space" is refused. An empty name also gets this far and
    // matches nothing.
    static constexpr std::string_view named[] = {
        "Space", "Tab", "Backspace", "CapsLock", "Left Shift", "Right Shift", "Left Ctrl", "Right Ctrl", "Left Alt",
        "Right Alt", "Insert", "Delete", "Home", "End", "PageUp", "PageDown", "Keypad 0", "Keypad 1", "Keypad 2",
        "Keypad 3", "Keypad 4", "Keypad 5", "Keypad 6", "Keypad 7", "Keypad 8", "Keypad 9", "Keypad +", "Keypad -",
        "Keypad *", "Keypad /", "Keypad .", "F1", "F2", "F4", "F5", "F6", "F7", "F8", "F9", "F10", "F12"};
    for (std::string_view k : named)
        if (k == n) return true;
    return false;
}

}  // namespace qs
