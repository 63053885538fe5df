/*
 * Replaces words in braces inside UI text and spots key names written out literally. ShownText::of
 * returns the text itself when there is nothing to replace, else a cached expansion that is redone
 * when the text or the words' generation changes. raw_key_in scans for the first key name, and
 * raw_key_problem turns a hit into a message.
 */
#include "engine/ui/text_words.h"

#include <array>
#include <cctype>

#include "engine/core/world.h"

namespace qs {

std::string_view ShownText::of(const World& world, const std::string& text) const {
    if (!has_text_words(text)) return text;
    const TextWords* words = world.service<TextWords>();
    if (!words) return text;
    // The generation is stored plus one, so a stored 0 never matches words at generation 0. The
    // view returned below points into shown_ and holds only until the next expansion.
    if (generation_ != words->generation() + 1 || from_ != text) {
        expand_text_words(*words, text, shown_);
        from_ = text;
        generation_ = words->generation() + 1;
    }
    return shown_;
}

void expand_text_words(const TextWords& words, std::string_view raw, std::string& out) {
    out.clear();
    std::string said;
    for (std::size_t i = 0; i < raw.size();) {
        const std::size_t open = raw.find('{', i);
        const std::size_t close = open == std::string_view::npos ? open : raw.find('}', open);
        // Without a complete pair of braces ahead, the rest is copied as it stands and the loop
        // ends.
        if (close == std::string_view::npos) {
            out.append(raw.substr(i));
            break;
        }
        out.append(raw.substr(i, open - i));
        const std::string_view word = raw.substr(open + 1, close - open - 1);
        // In "Press {move} now" the word is "move"; if expand refuses it, "{move}" stays in the
        // output with its braces.
        if (words.expand(word, said)) out += said;
        else out.append(raw.substr(open, close - open + 1));
        i = close + 1;
    }
}

namespace {

bool word_char(char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; }

}  // namespace

std::string_view raw_key_in(std::string_view text) {
    static constexpr std::array<std::string_view, 12> kKeys{"Shift", "Ctrl", "Alt",   "Space", "Spacebar", "Enter",
                                                             "Escape", "Esc", "Tab", "WASD", "Backspace", "arrow keys"};
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Matches start only at the beginning of a word, so the "Tab" in "myTab" is passed over.
        // The check after the key does the same at its end: "Table" does not match, and "Spacebar"
        // falls through "Space" to its own entry.
        if (i > 0 && word_char(text[i - 1])) continue;
        const std::string_view rest = text.substr(i);
        for (std::string_view k : kKeys)
            if (rest.substr(0, k.size()) == k && (rest.size() == k.size() || !word_char(rest[k.size()]))) return rest.substr(0, k.size());
        // "(B)": a key's letter given in brackets after the thing it does.
        if (rest.size() >= 3 && rest[0] == '(' && word_char(rest[1]) && rest[2] == ')') return rest.substr(0, 3);
        // "press C", "hold X": a lone capital after a verb of pressing.
        for (std::string_view verb : {std::string_view("press "), std::string_view("Press "), std::string_view("hold "),
                                      std::string_view("Hold ")}) {
            if (rest.substr(0, verb.size()) != verb || rest.size() < verb.size() + 1) continue;
            const char k = rest[verb.size()];
            const bool alone = rest.size() == verb.size() + 1 || !word_char(rest[verb.size() + 1]);
            // The verb is part of the result: "hold X" comes back whole, while "press Continue"
            // fails because a letter follows the C.
            if (std::isupper(static_cast<unsigned char>(k)) && alone) return rest.substr(0, verb.size() + 1);
        }
    }
    return {};
}

std::string raw_key_problem(std::string_view text) {
    const std::string_view key = raw_key_in(text);
    if (key.empty()) return {};
    return "names the key '" + std::string(key) +
           "': write {move}, {sneak}, {bomb} or {c4}, which name the control the player uses";
}

}  // namespace qs
