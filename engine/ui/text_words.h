#pragma once
// Words in a text that stand for a control: "{sneak}" in a hint reads "drag a little
// to sneak" to a player on touch and "hold Shift to sneak" to one on keys, and changes
// when the player changes control. The engine knows only the braces; what each word
// says comes from the world's TextWords service, which the game provides.

#include <string>
#include <string_view>

namespace qs {

class World;

class TextWords {
public:
    virtual ~TextWords() = default;
    // Changes whenever an expansion could come out differently (the player switched
    // control, a key was remapped), so a text is worked out again only then.
    virtual unsigned generation() const = 0;
    // The word between the braces, without them. False: not a word it knows.
    virtual bool expand(std::string_view word, std::string& out) const = 0;
};

// `raw` with every "{word}" the service knows put in; unknown ones stay as written.
void expand_text_words(const TextWords& words, std::string_view raw, std::string& out);
inline bool has_text_words(std::string_view raw) { return raw.find('{') != std::string_view::npos; }

// A text as the player reads it, with the world's words put in: worked out again only
// when the text or the words change, so drawing it every frame builds no string.
class ShownText {
public:
    std::string_view of(const World& world, const std::string& text) const;

private:
    mutable std::string shown_;
    mutable std::string from_;
    mutable unsigned generation_ = 0;  ///< the words' generation + 1; 0: never worked out
};

// The first key named outright in a player-facing text ("Shift", "(B)", "press C"),
// empty when there is none: texts say "{sneak}" or "{bomb}" instead, so they follow
// the control in use and the player's own key choices.
std::string_view raw_key_in(std::string_view text);
// What a validator says about such a text ("names the key 'Shift': write ..."), or
// empty when it names none.
std::string raw_key_problem(std::string_view text);

}  // namespace qs
