#pragma once
// The program's command line.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/safe_area.h"

namespace qs::app {

struct Options {
    bool headless = false;
    std::string data_dir;              ///< empty: the user's data directory
    std::uint64_t seed = 1;
    std::optional<double> fixed_dt;    ///< the game frame's length; default 1/60
    std::optional<double> display_hz;  ///< a simulated display's rate: wall time 1/N a display frame
    std::optional<long> frames;
    std::optional<double> seconds;
    std::string scene;                 ///< empty: the start-up scene
    std::optional<int> stage;
    std::string script;
    std::string trace;
    std::optional<double> trace_screen;  ///< game seconds between looks at the screen for the trace
    std::string clock;
    std::string screenshot;
    std::string dump;
    std::string level;                 ///< a level file to play as every level of GamePlay
    std::string content_dir;           ///< empty: found next to the program or the sources
    std::string promotion_url;         ///< empty: the build's promotion data file
    bool memory_settings = false;      ///< keep settings in memory (throwaway runs)
    std::string quality;               ///< render quality: auto, low, medium, high; empty: the stored setting
    int window_width = 1280;           ///< window or offscreen size, in screen points
    int window_height = 720;
    // The window's edges a notch or the home bar cover, in place of what the platform says
    // (screenshots and tests of a phone's screen on a desktop).
    std::optional<platform::SafeInsets> safe_area;
};

// Parses argv; on a bad command line returns nullopt and fills error.
std::optional<Options> parse_options(const std::vector<std::string>& args, std::string& error);
const char* usage();

// The command line as main() takes it (the arguments after the program's name): the
// options, or nothing with the exit code to end on, 0 after --help (usage printed) or 2
// after a wrong option (the error and usage printed).
std::optional<Options> options_from_command_line(const std::vector<std::string>& args, int& exit_code);

}  // namespace qs::app
