/*
 * Turns a control word into the phrase that fits the input device in use, with keyboard phrases
 * built from the current key bindings. Nothing is cached here: expand() reads device and keys on
 * each call, and generation() gives a number by which a holder of expanded text can tell that
 * either has changed.
 */
#include "game/core/ControlWords.h"

#include <cctype>

namespace qs::game {

std::string key_label(std::string_view name) {
    for (std::string_view side : {std::string_view("Left "), std::string_view("Right ")})
        if (name.substr(0, side.size()) == side) name.remove_prefix(side.size());
    return std::string(name);
}

// Device and key generation share one number: device 1 with key generation 4 gives 1 + 12 = 13.
// Pairs stay distinct only while device values lie in 0 to 2; a further device needs a larger
// factor.
unsigned ControlWords::generation() const { return static_cast<unsigned>(input_.device) + 3u * keys_.generation; }

// Returns false for an empty or unknown word and then leaves out as it was.
bool ControlWords::expand(std::string_view word, std::string& out) const {
    if (word.empty()) return false;
    const bool capital = std::isupper(static_cast<unsigned char>(word[0])) != 0;
    std::string w(word);
    w[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(w[0])));
    const InputDevice d = input_.device;
    auto key = [&](KeyAction a) { return key_label(keys_.key(a)); };
    if (w == "move") {
        if (d == InputDevice::touch) out = "drag anywhere to move";
        else if (d == InputDevice::pad) out = "tilt the left stick to move";
        else {
            std::string up = key(KeyAction::up), left = key(KeyAction::left), down = key(KeyAction::down),
                        right = key(KeyAction::right);
            // Four one-letter keys run together, as in "WASD"; one longer name, say "Up", brings
            // in slashes: "Up/A/S/D".
            const bool letters = up.size() == 1 && left.size() == 1 && down.size() == 1 && right.size() == 1;
            out = "move with " + (letters ? up + left + down + right : up + "/" + left + "/" + down + "/" + right) +
                  " or the arrow keys";
        }
    } else if (w == "sneak") {
        if (d == InputDevice::touch) out = "drag a little to sneak";
        else if (d == InputDevice::pad) out = "tilt the stick only a little to sneak";
        else out = "hold " + key(KeyAction::sneak) + " to sneak";
    } else if (w == "bomb") {
        if (d == InputDevice::touch) out = "tap the orange BOMB button";
        else if (d == InputDevice::pad) out = "press X";
        else out = "press " + key(KeyAction::bomb);
    } else if (w == "c4") {
        if (d == InputDevice::touch) out = "tap the red C4 button";
        else if (d == InputDevice::pad) out = "press Y";
        else out = "press " + key(KeyAction::c4);
    } else if (w == "lessonbomb" || w == "lessonc4") {
        // A lesson shows its own flashing button for the drop.
        const bool bomb = w == "lessonbomb";
        if (d == InputDevice::touch) out = bomb ? "tap the flashing DROP BOMB button" : "tap the flashing DROP C4 button";
        else if (d == InputDevice::pad) out = bomb ? "press X" : "press Y";
        else out = "press " + key(bomb ? KeyAction::bomb : KeyAction::c4);
    } else {
        return false;
    }
    // Every branch that gets here has put text in out, so it has a first letter.
    if (capital) out[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(out[0])));
    return true;
}

}  // namespace qs::game
