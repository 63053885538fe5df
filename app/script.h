#pragma once
// Scripts: timed commands that drive a run, one a line, '#' starts a comment.
//
//   0.5  click Yes
//   1.0  stick 0 1
//   2.0  goto 4.5 -3 crouch
//   3.0  key Escape
//   4.0  ads complete
//   5.0  call OnAdvanceDayClick RewardCalendar   # a method offered by name, on an object
//   6.0  tap Pause           # a finger's tap on the middle of that button, as a finger would
//   7.0  drag 4.5 -3 run     # a finger dragged from the middle of the screen to steer there
//   8.0  lift                # the finger comes off the screen
//   9.0  quit

#include <optional>
#include <string>
#include <vector>

namespace qs::app {

struct ScriptCommand {
    double time = 0;
    int line = 0;
    std::string verb;                ///< click, tap, stick, goto, drag, lift, key, ads, call, quit
    std::string text;                ///< click, tap, call: object name; key: key name; ads: complete|close
    std::string method;              ///< call: the method's name
    float x = 0, z = 0;              ///< stick, goto, drag
    bool run = false;                ///< goto, drag at full tilt
};

struct Script {
    std::string name;                     ///< the file, for messages
    std::vector<ScriptCommand> commands;  ///< in time order (stable for equal times)
};

// Parses a script; errors are "file:line: message" and refuse the whole script.
std::optional<Script> parse_script(const std::string& text, const std::string& name, std::vector<std::string>& errors);
std::optional<Script> load_script(const std::string& path, std::vector<std::string>& errors);

}  // namespace qs::app
