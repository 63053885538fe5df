#pragma once
// The game's control words for texts: "{move}", "{sneak}", "{bomb}" and "{c4}" name
// what the player does with the control in use; capitalised ("{Bomb}") they start a
// sentence. Bombs are named by their buttons' look, so a touch player finds them;
// "{lessonbomb}" and "{lessonc4}" name a lesson's own flashing drop buttons.

#include "engine/input/input_state.h"
#include "engine/input/key_bindings.h"
#include "engine/ui/text_words.h"

namespace qs::game {

class ControlWords final : public TextWords {
public:
    ControlWords(const InputState& input, const KeyBindings& keys) : input_(input), keys_(keys) {}
    unsigned generation() const override;
    bool expand(std::string_view word, std::string& out) const override;

private:
    const InputState& input_;
    const KeyBindings& keys_;
};

// A key as a player reads it: "Left Shift" is "Shift".
std::string key_label(std::string_view sdl_name);

}  // namespace qs::game
