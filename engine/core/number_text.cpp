/*
 * Converts floating-point numbers to and from text, through the standard from_chars and to_chars
 * or through a fallback built on strtof, strtod and snprintf. The library's feature macro picks at
 * compile time which of them the public functions use, while the portable namespace reaches the
 * fallback in either case. Parsing assigns out only once the whole text has been accepted.
 */
#include "engine/core/number_text.h"

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstdlib>

namespace qs {
namespace {

// strtod takes more than from_chars does (whitespace, a sign of '+', hex); those are
// refused before it sees them. No game code sets a locale, so its decimal point is '.'.
bool from_chars_form(std::string_view text) {
    // Empty text has to be refused here: strtod would consume nothing and the end check in
    // parse_portable() would take that for success. The upper limit leaves room for the text and
    // its null in the 520-byte buffer.
    if (text.empty() || text.size() > 512) return false;
    std::string_view digits = text[0] == '-' ? text.substr(1) : text;
    if (digits.empty() || digits[0] == '+' || digits[0] == '-') return false;
    if (digits.size() > 1 && digits[0] == '0' && (digits[1] == 'x' || digits[1] == 'X')) return false;
    for (char c : text)
        if (c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v') return false;
    return true;
}

template <class T>
bool parse_portable(std::string_view text, T& out) {
    if (!from_chars_form(text)) return false;
    char buf[520];
    text.copy(buf, text.size());
    buf[text.size()] = '\0';
    char* end = nullptr;
    // The library sets errno on a range error but does not clear it on success, so an older ERANGE
    // would fail a good number.
    errno = 0;
    T value;
    // strtof rounds straight to float; going through double would round twice and could land on a
    // neighbouring value.
    if constexpr (sizeof(T) == sizeof(float)) value = std::strtof(buf, &end);
    else value = std::strtod(buf, &end);
    // Stopping early means trailing characters, as in "1.5x".
    if (end != buf + text.size() || errno == ERANGE) return false;
    out = value;
    return true;
}

template <class T>
bool parse(std::string_view text, T& out) {
#if defined(__cpp_lib_to_chars)
    T value{};
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size()) return false;
    out = value;
    return true;
#else
    return parse_portable(text, out);
#endif
}

}  // namespace

bool parse_number(std::string_view text, float& out) { return parse(text, out); }
bool parse_number(std::string_view text, double& out) { return parse(text, out); }

char* write_shortest(char* first, char* last, float value) {
#if defined(__cpp_lib_to_chars)
    auto [end, ec] = std::to_chars(first, last, value);
    return ec == std::errc() ? end : nullptr;
#else
    return portable::write_shortest(first, last, value);
#endif
}

namespace portable {

bool parse_number(std::string_view text, float& out) { return parse_portable(text, out); }
bool parse_number(std::string_view text, double& out) { return parse_portable(text, out); }

char* write_shortest(char* first, char* last, float value) {
    // Nine significant digits always read back as the same float; fewer often do.
    char buf[64];
    int n = 0;
    // Tries one digit more each time until the text reads back equal: 0.1f stops at one digit, a
    // third at eight, as 0.33333334.
    for (int digits = 1; digits <= 9; ++digits) {
        n = std::snprintf(buf, sizeof buf, "%.*g", digits, static_cast<double>(value));
        // NaN equals nothing, itself included, so it is let out on the first round.
        if (value != value || std::strtof(buf, nullptr) == value) break;
    }
    // The result carries no terminating null, so text that fills the range exactly still fits.
    if (n <= 0 || n > last - first) return nullptr;
    std::string_view(buf, static_cast<std::size_t>(n)).copy(first, static_cast<std::size_t>(n));
    return first + n;
}

}  // namespace portable
}  // namespace qs
