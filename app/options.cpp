/*
 * Turns the words of the command line into an Options value, or into one error message about the
 * first thing wrong. The entry point looks for a help request, then has the words parsed, and on
 * failure prints the message with the usage text and sets the exit code. Parsing is one pass from
 * left to right: an option that needs a value takes the next word, and numbers are checked for
 * range before they are stored. Rules that tie options together wait until the pass is over, so
 * options may come in any order.
 */
#include "app/options.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <type_traits>

#include "engine/core/number_text.h"
#include "platform/bundled_url.h"
#include "platform/http_client.h"

namespace qs::app {

// The ranges, defaults and quality names in this text are written by hand, so a change to a check
// in parse_options needs the same change here.
const char* usage() {
    return "usage: quietstep [--headless] [--data-dir DIR] [--seed N] [--fixed-dt S] [--display-hz N]\n"
           "                 [--frames N | --seconds S]\n"
           "                 [--scene NAME [--stage N]] [--script FILE] [--trace FILE|-] [--trace-screen S] [--clock ISO8601]\n"
           "                 [--screenshot FILE] [--window WxH] [--dump FILE] [--content DIR] [--memory-settings]\n"
           "                 [--level FILE [--stage N]] [--promotion-url URL] [--quality auto|lowest|low|medium|high]\n"
           "                 [--safe-area L,T,R,B]\n"
           "  --quality Q   render quality for this run (default: the stored display.quality, else auto:\n"
           "                chosen from the driver and lowered while frames miss 60 per second)\n"
           "  --safe-area L,T,R,B  play as on a screen whose left, top, right and bottom edges a notch,\n"
           "                rounded corners or the home bar cover by that many dp (0 to 200 each)\n"
           "  --fixed-dt S  the game frame's length (default 1/60 s, whatever the display's rate); without\n"
           "                --display-hz, one game frame a display frame instead of the wall clock\n"
           "  --display-hz N  play as on a display of N frames a second: each display frame adds 1/N s\n"
           "                of wall time and runs the game frames that calls for (none, one or several),\n"
           "                drawing blended in between; the game plays the same at every rate\n"
           "  --trace-screen S  every S game seconds (0: every frame), trace where the player stands\n"
           "                (kind \"player\": x, z, the camera's yaw) and, when they change, the buttons\n"
           "                a finger could tap (\"buttons\": count, then a \"button\" each: name, its centre x, y\n"
           "                and size w, h in window points): what a driver outside the game plays by\n"
           "  --frames N    stop after N game frames; the trace's frame counts game frames and t game seconds\n"
           "  --stage N     the stage played, counted from 0 as progress and level files LNN count; the\n"
           "                HUD and the grid count from 1: --stage 1 shows \"Stage # 2\" and plays L01\n"
           "  --level FILE  play a level file (checked first) in the gameplay scene, as stage N (default 0);\n"
           "                Retry reads the file again, so it can be edited between tries\n"
           "keys: WASD or arrows move (Shift creeps), B drops a simple bomb, C a C4 bomb,\n"
           "      Esc pauses, Enter or Space presses the panel's main button, F11 full screen,\n"
           "      F3 shows or hides the frame-time overlay\n";
}

// Ten days of game time at 60 frames a second.
constexpr long kMostFrames = 60L * 60 * 60 * 24 * 10;
// Comes to 864000, the figure the --seconds error message spells out.
constexpr double kMostSeconds = 60.0 * 60 * 24 * 10;
constexpr long kMostStage = 1000000;

// True only when the whole text is the number. For whole numbers "12x" stops at the x and fails,
// as do an empty text, a leading space or plus sign, and a value too big for T. A minus sign is
// read, so callers check the lower bound themselves.
template <class T>
static bool number(const std::string& s, T& out) {
    if constexpr (std::is_floating_point_v<T>) {
        return parse_number(s, out);
    } else {
        auto r = std::from_chars(s.data(), s.data() + s.size(), out);
        return r.ec == std::errc() && r.ptr == s.data() + s.size();
    }
}

// Expects args without the program's name; an empty list gives the default Options. Each failing
// path sets error and returns nothing, so a half-filled Options never gets out. When an option is
// repeated, the last value wins.
std::optional<Options> parse_options(const std::vector<std::string>& args, std::string& error) {
    Options o;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Moves i onto the value, so the loop's own step then goes past it. The next word is taken
        // whatever it looks like, which is how the "-" of "--trace -" gets through. The reference
        // a was bound before the move and still names the option in later messages.
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size()) {
                error = a + " needs a value";
                return false;
            }
            out = args[++i];
            return true;
        };
        // Holds values that must be converted first; plain text goes straight into its field of o.
        std::string v;
        if (a == "--headless") o.headless = true;
        else if (a == "--memory-settings") o.memory_settings = true;
        else if (a == "--data-dir") { if (!value(o.data_dir)) return std::nullopt; }
        else if (a == "--scene") { if (!value(o.scene)) return std::nullopt; }
        else if (a == "--script") { if (!value(o.script)) return std::nullopt; }
        else if (a == "--trace") { if (!value(o.trace)) return std::nullopt; }
        else if (a == "--clock") { if (!value(o.clock)) return std::nullopt; }
        else if (a == "--screenshot") { if (!value(o.screenshot)) return std::nullopt; }
        else if (a == "--dump") { if (!value(o.dump)) return std::nullopt; }
        else if (a == "--content") { if (!value(o.content_dir)) return std::nullopt; }
        else if (a == "--level") { if (!value(o.level)) return std::nullopt; }
        else if (a == "--quality") {
            if (!value(o.quality)) return std::nullopt;
            // An empty value is refused too: FrontEnd::open reads an empty quality as "not given"
            // and turns to the stored setting.
            if (o.quality != "auto" && o.quality != "lowest" && o.quality != "low" && o.quality != "medium" &&
                o.quality != "high") {
                error = "--quality needs auto, lowest, low, medium or high, not '" + o.quality + "'";
                return std::nullopt;
            }
        }
        else if (a == "--window") {
            if (!value(v)) return std::nullopt;
            // "1280x720" splits at index 4 into "1280" and "720". A missing x must be tested
            // first, because npos + 1 wraps to 0 and the height would be read from the whole text.
            // "1280x720x2" fails, since "720x2" is not all number.
            auto x = v.find('x');
            int w = 0, h = 0;
            // Big enough to show a panel, small enough for any GL driver's targets.
            if (x == std::string::npos || !number(v.substr(0, x), w) || !number(v.substr(x + 1), h) || w < 320 ||
                h < 240 || w > 8192 || h > 8192) {
                error = "--window needs a size like 1280x720, from 320x240 to 8192x8192, not '" + v + "'";
                return std::nullopt;
            }
            o.window_width = w;
            o.window_height = h;
        } else if (a == "--promotion-url") {
            if (!value(o.promotion_url)) return std::nullopt;
            if (!platform::is_http_url(o.promotion_url) && !platform::is_bundled_url(o.promotion_url)) {
                error = "--promotion-url needs an http or https address, not '" + o.promotion_url + "'";
                return std::nullopt;
            }
        } else if (a == "--seed" || a == "--frames" || a == "--stage") {
            if (!value(v)) return std::nullopt;
            long n = 0;
            if (!number(v, n) || n < 0) {
                error = a + " needs a whole number, not '" + v + "'";
                return std::nullopt;
            }
            // A stage number the game's counters can hold and still add to; a frame count
            // that a run could reach.
            const long most = a == "--stage" ? kMostStage : a == "--frames" ? kMostFrames : n;
            // For --seed, most is n itself, so this never refuses a seed. --frames stops at
            // 51840000.
            if (n > most) {
                error = a + " needs a number up to " + std::to_string(most) + ", not '" + v + "'";
                return std::nullopt;
            }
            // Both casts keep the value: n is not negative here, and a stage is at most 1000000,
            // which fits an int.
            if (a == "--seed") o.seed = static_cast<std::uint64_t>(n);
            else if (a == "--frames") o.frames = n;
            else o.stage = static_cast<int>(n);
        } else if (a == "--safe-area") {
            if (!value(v)) return std::nullopt;
            float e[4] = {};
            std::size_t from = 0;
            int n = 0;
            // For "0,48,0,34" (9 characters) from goes 0, 2, 5, 7 and ends at 10, one past the
            // size, because the last piece has no comma and ends at the size. The bound on from
            // also keeps substr from throwing: a text with three values leaves the loop with n at
            // 3.
            for (; n < 4 && from <= v.size(); ++n) {
                const std::size_t comma = std::min(v.find(',', from), v.size());
                if (!number(v.substr(from, comma - from), e[n]) || !std::isfinite(e[n]) || e[n] < 0 || e[n] > 200) break;
                from = comma + 1;
            }
            // Four good values are not enough: with a fifth value or a trailing comma, from stops
            // short of size + 1 and the text is refused.
            if (n != 4 || from != v.size() + 1) {
                error = "--safe-area needs four sizes in dp from 0 to 200, left,top,right,bottom like 0,48,0,34, not '" + v + "'";
                return std::nullopt;
            }
            o.safe_area = platform::SafeInsets{e[0], e[1], e[2], e[3]};
        } else if (a == "--display-hz") {
            if (!value(v)) return std::nullopt;
            double hz = 0;
            // Slower than 1 Hz a display frame outlasts the pacer's stall limit.
            if (!number(v, hz) || !std::isfinite(hz) || hz < 1 || hz > 1000) {
                error = "--display-hz needs a rate from 1 to 1000 frames a second, not '" + v + "'";
                return std::nullopt;
            }
            o.display_hz = hz;
        } else if (a == "--trace-screen") {
            if (!value(v)) return std::nullopt;
            double every = 0;
            if (!number(v, every) || !std::isfinite(every) || every < 0 || every > 60) {
                error = "--trace-screen needs a number of seconds from 0 (every frame) to 60, not '" + v + "'";
                return std::nullopt;
            }
            o.trace_screen = every;
        } else if (a == "--fixed-dt" || a == "--seconds") {
            if (!value(v)) return std::nullopt;
            // The two options share the parsing but not the range: --seconds may be 0, while a
            // frame of zero length would never move game time on.
            double d = 0;
            // from_chars takes "nan" and "inf", which would never end a run.
            if (!number(v, d) || !std::isfinite(d) || d < 0 || (a == "--fixed-dt" && d == 0) ||
                d > (a == "--fixed-dt" ? 1.0 : kMostSeconds)) {
                error = a + (a == "--fixed-dt" ? " needs a positive number of seconds up to 1, not '"
                                                : " needs a number of seconds up to 864000, not '") + v + "'";
                return std::nullopt;
            }
            if (a == "--fixed-dt") o.fixed_dt = d;
            else o.seconds = d;
        } else {
            error = "unknown option '" + a + "'";
            return std::nullopt;
        }
    }
    // Must come before the stage check below: "--level FILE --stage 3" names no scene, and gets
    // GamePlay only here.
    if (!o.level.empty()) {
        if (!o.scene.empty() && o.scene != "GamePlay") {
            error = "--level plays in the gameplay scene, not in '" + o.scene + "'";
            return std::nullopt;
        }
        o.scene = "GamePlay";
        if (!o.stage) o.stage = 0;
    }
    // "--stage 3" alone is refused, as the scene is still empty then.
    if (o.stage && o.scene != "GamePlay") {
        error = "--stage goes with --scene GamePlay";
        return std::nullopt;
    }
    return o;
}

// Writes exit_code only when it returns nothing: 0 after help, 2 after a bad command line. On
// success the caller's value stays as it was.
std::optional<Options> options_from_command_line(const std::vector<std::string>& args, int& exit_code) {
    // Searching all the words before parsing lets help win over errors elsewhere on the line, and
    // even where -h stands in the place of another option's value.
    for (const auto& a : args)
        if (a == "--help" || a == "-h") {
            std::fputs(usage(), stdout);
            exit_code = 0;
            return std::nullopt;
        }
    std::string error;
    auto options = parse_options(args, error);
    if (!options) {
        std::fprintf(stderr, "quietstep: %s\n%s", error.c_str(), usage());
        exit_code = 2;
    }
    return options;
}

}  // namespace qs::app
