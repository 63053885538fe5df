/*
 * Turns the downloaded promotion text into records and checks the strings that come with it. The
 * service first asks whether the body means no promotion, then parses it on background work, and
 * later passes each record's id through the package-name check, quoting refused ids in escaped
 * form. Nothing here keeps state between calls, so the parsing can run beside the frames.
 */
#include "game/promotion/GameAttributesServer.h"

#include <nlohmann/json.hpp>

namespace qs::game {

std::optional<PromotionFile> read_promotion_file(std::string_view text, std::string& problem) {
    // The parser stops at a NUL as at the end, so a valid file with anything after one
    // would be taken whole.
    if (text.find('\0') != std::string_view::npos) {
        problem = "a NUL byte in the text";
        return std::nullopt;
    }
    // With exceptions turned off by the last argument, broken text comes back as a discarded
    // value, tested next, instead of a throw.
    nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
    if (doc.is_discarded()) {
        problem = "not JSON, or cut off";
        return std::nullopt;
    }
    if (!doc.is_array()) {
        problem = std::string("a JSON ") + doc.type_name() + ", not an array of games";
        return std::nullopt;
    }
    PromotionFile file;
    file.games.reserve(doc.size());
    int index = 0;
    for (const nlohmann::json& item : doc) {
        // A record is added before the element is looked at, so a bad element still takes its
        // place and games is as long as the array.
        GameAttributesServer& g = file.games.emplace_back();
        ++index;
        std::string mistyped;
        // Keeps just the first bad key of a record, so one with three bad keys still counts once
        // below.
        auto note = [&](const char* key) {
            if (mistyped.empty()) mistyped = "record " + std::to_string(index) + ", key " + key;
        };
        if (!item.is_object()) {
            mistyped = "record " + std::to_string(index) + " (a " + item.type_name() + ")";
        } else {
            // A missing key passes silently, while a key holding null is present but no string, so
            // it is noted as mistyped.
            auto text_of = [&](const char* key, std::string& out) {
                auto it = item.find(key);
                if (it == item.end()) return;
                if (it->is_string()) out = it->get<std::string>();
                else note(key);
            };
            auto flag_of = [&](const char* key, bool& out) {
                auto it = item.find(key);
                if (it == item.end()) return;
                if (it->is_boolean()) out = it->get<bool>();
                else note(key);
            };
            text_of("thumbnail_url", g.thumbnail_url);
            text_of("bundleId", g.bundleId);
            flag_of("status", g.status);
            flag_of("mainMenuAD", g.mainMenuAD);
            flag_of("levelSelectionAD", g.levelSelectionAD);
            flag_of("gamePauseAD", g.gamePauseAD);
        }
        if (!mistyped.empty()) {
            // The count is compared before it goes up, so the first bad record alone supplies the
            // example.
            if (file.mistyped_records++ == 0) file.first_mistyped = mistyped;
        }
    }
    return file;
}

// Trims the view, not the body itself: " 0\r\n" is a yes, while "00" and an empty body are not.
bool says_no_promotion(std::string_view body) {
    const auto space = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!body.empty() && space(body.front())) body.remove_prefix(1);
    while (!body.empty() && space(body.back())) body.remove_suffix(1);
    return body == "0";
}

bool is_package_name(std::string_view name) {
    if (name.empty() || name.size() > 255) return false;
    int parts = 0;
    std::size_t start = 0;
    // The bound includes the size itself: for "com." start reaches 4, the loop runs once more and
    // the empty last part is refused.
    while (start <= name.size()) {
        std::size_t dot = name.find('.', start);
        std::string_view part = name.substr(start, dot == std::string_view::npos ? std::string_view::npos : dot - start);
        auto letter = [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); };
        if (part.empty() || !letter(part[0])) return false;
        for (char c : part)
            if (!letter(c) && !(c >= '0' && c <= '9') && c != '_') return false;
        ++parts;
        if (dot == std::string_view::npos) break;
        start = dot + 1;
    }
    // "com.qv.maze" gives 3 parts and passes; "maze" gives 1 and fails.
    return parts >= 2;
}

std::string for_log(std::string_view text, std::size_t max_chars) {
    static constexpr char hex[] = "0123456789abcdef";
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // The limit counts bytes of the input, not of the output: 80 control bytes become 320
        // characters before the dots.
        if (i == max_chars) {
            out += "...";
            break;
        }
        auto c = static_cast<unsigned char>(text[i]);
        // The backslash is escaped too, so a literal "\x0a" in the text cannot be mistaken for an
        // escaped line feed. The unsigned cast above keeps bytes from 0x80 up from giving a
        // negative index into hex.
        if (c < 0x20 || c >= 0x7f || c == '\\') {
            out += "\\x";
            out += hex[c >> 4];
            out += hex[c & 0xf];
        } else {
            out += static_cast<char>(c);
        }
    }
    return out;
}

}  // namespace qs::game
