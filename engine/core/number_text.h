#pragma once
// Floating-point numbers to and from text, locale-free, in std::from_chars' and
// std::to_chars' forms. The browser build's libc++ has only their integer overloads;
// elsewhere these are the standard ones.

#include <string_view>

namespace qs {

// The whole of text as a decimal number in from_chars' general form (no leading
// whitespace or '+', no hex; "inf" and "nan" are numbers). False on anything else and
// on a value out of the type's range; out is left as it was then.
bool parse_number(std::string_view text, float& out);
bool parse_number(std::string_view text, double& out);

// The shortest decimal text that reads back as exactly value, written at first.
// Returns one past its end, or nullptr when it does not fit before last.
char* write_shortest(char* first, char* last, float value);

// The forms used where the library has no floating-point from_chars/to_chars, built
// everywhere so the desktop tests hold them to the standard ones.
namespace portable {
bool parse_number(std::string_view text, float& out);
bool parse_number(std::string_view text, double& out);
char* write_shortest(char* first, char* last, float value);
}  // namespace portable

}  // namespace qs
