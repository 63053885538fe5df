/*
 * Turns script text into a time-ordered list of commands, or into nothing at all. load_script
 * reads the whole file and hands it to parse_script, which goes line by line: the comment is cut
 * off, then come the time, the verb and the arguments that verb takes. A bad line adds an error
 * and parsing goes on, so one pass can report several bad lines, yet a single error refuses the
 * script.
 */
#include "app/script.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace qs::app {

// Accepts s only when the whole of it is one finite number: "1.5x" stops at the x and "1e50"
// overflows to infinity, so both are refused. The empty check is needed because strtof on "" also
// ends at the terminator. out is written even on failure.
static bool parse_float(const std::string& s, float& out) {
    char* end = nullptr;
    out = std::strtof(s.c_str(), &end);
    return !s.empty() && end && *end == '\0' && std::isfinite(out);
}

std::optional<Script> parse_script(const std::string& text, const std::string& name, std::vector<std::string>& errors) {
    Script script;
    script.name = name;
    std::istringstream in(text);
    std::string raw;
    int line = 0;
    // errors may already hold the caller's messages, so only growth past this count refuses the
    // script.
    std::size_t errors_before = errors.size();
    auto fail = [&](const std::string& m) { errors.push_back(name + ":" + std::to_string(line) + ": " + m); };
    while (std::getline(in, raw)) {
        ++line;
        if (auto hash = raw.find('#'); hash != std::string::npos) raw.resize(hash);
        std::istringstream words(raw);
        std::string time_word, verb;
        if (!(words >> time_word)) continue;
        ScriptCommand c;
        c.line = line;
        char* end = nullptr;
        c.time = std::strtod(time_word.c_str(), &end);
        // NaN would compare false against every clock reading and never fire; an
        // infinite time never comes either: both would leave a run going for ever.
        if (!end || *end != '\0' || !std::isfinite(c.time) || c.time < 0) {
            fail("a command starts with its time in seconds, not '" + time_word + "'");
            continue;
        }

        if (!(words >> verb)) {
            fail("a time needs a command after it");
            continue;
        }
        c.verb = verb;
        std::string rest;
        std::getline(words, rest);
        // With nothing but blanks this search gives npos and the erase empties rest; the next
        // search then gives npos too, and npos + 1 wraps to 0.
        rest.erase(0, rest.find_first_not_of(" \t"));
        rest.erase(rest.find_last_not_of(" \t\r") + 1);
        std::istringstream args(rest);
        if (verb == "click" || verb == "key" || verb == "tap") {
            // There is no continue here: the command is still stored, and the error count refuses
            // the script at the end.
            if (rest.empty()) fail(verb + " needs a name");
            c.text = rest;  // object names may hold spaces ("Level 1")
        } else if (verb == "stick" || verb == "goto" || verb == "drag") {
            std::string xs, zs, mode;
            args >> xs >> zs >> mode;
            if (!parse_float(xs, c.x) || !parse_float(zs, c.z)) {
                fail(verb + " needs two numbers: x z");
                continue;
            }
            if (verb == "goto" || verb == "drag") {
                if (mode != "crouch" && mode != "run") {
                    fail(verb + " needs crouch or run after x z");
                    continue;
                }
                c.run = mode == "run";
            }
        } else if (verb == "call") {
            std::string method;
            args >> method;
            // What follows the method is the object's name, spaces included: "Open Level 1" gives
            // method "Open" and text "Level 1".
            std::getline(args, c.text);
            c.text.erase(0, c.text.find_first_not_of(" \t"));
            if (method.empty() || c.text.empty()) {
                fail("call needs a method and an object name: call OnAdvanceDayClick RewardCalendar");
                continue;
            }
            c.method = method;
        } else if (verb == "ads") {
            if (rest != "complete" && rest != "close") fail("ads needs complete or close");
            c.text = rest;
        } else if (verb == "focus") {
            if (rest != "lost" && rest != "gained") fail("focus needs lost or gained");
            c.text = rest;
        } else if (verb == "quit" || verb == "lift") {
        } else {
            fail("unknown command '" + verb + "'");
            continue;
        }
        script.commands.push_back(std::move(c));
    }
    if (errors.size() != errors_before) return std::nullopt;
    // Lines may stand in any time order; commands with equal times keep their order in the file.
    std::stable_sort(script.commands.begin(), script.commands.end(),
                     [](const ScriptCommand& a, const ScriptCommand& b) { return a.time < b.time; });
    return script;
}

std::optional<Script> load_script(const std::string& path, std::vector<std::string>& errors) {
    std::ifstream in(path);
    if (!in) {
        errors.push_back(path + ":0: cannot read the script");
        return std::nullopt;
    }
    std::ostringstream ss;
    ss << in.rdbuf();
    return parse_script(ss.str(), path, errors);
}

}  // namespace qs::app
