#pragma once
// The level probe: plays a shipped level headless the way a hurried or careless player
// would, and tells whether the level needs its puzzle.
//
// Naive strategies (each must lose where the level has a moving danger):
//   route   the solution's route points only, each as soon as the last is reached, at
//           crouch, walk and run, with a pause at each point and a delay at the start;
//           no bomb drops, no presses but the switches stepped on
//   blind   the shortest walkable path on the plan from the start to the exit, blind to
//           every hazard, at each pace
//   no bombs / no switches   the solution without its bomb drops, or with the level's
//           floor switches gone (in levels whose solution uses them)
// Checks of the solution (each must win):
//   shift   each timed input moved by -0.15 s and +0.15 s, one at a time, then all together
//   display the solution on a display of 30, 50, 120 and 144 frames a second
//
// In a level whose dangers all stand still (live floor, blast traps), walking the
// solution's route is the solution, so there only blind, no bombs and no switches must
// lose. A level whose file says "danger none" must have no danger and only needs its
// solution to win with the shifts.

#include <optional>
#include <string>
#include <vector>

#include "app/script.h"
#include "engine/input/script_steer.h"
#include "game/level/level_file.h"

namespace qs::tools {

// One way of playing a stage.
struct ProbeStrategy {
    std::string name;    ///< as the table prints it: "route run p0.25 d1", "shift 3 +0.15"
    std::string group;   ///< what the pending list names: "route run", "blind walk", "shift"
    enum class Kind { script, route } kind = Kind::script;
    app::Script script;  ///< script: played as written, times since the scene opened
    struct Point {
        float x, z;
    };
    std::vector<Point> points;  ///< route: steered to in order
    ScriptSteer::Pace pace = ScriptSteer::Pace::run;
    double start = 0;           ///< route: when the first point is steered to [Unit: s]
    double pause = 0;           ///< route: the wait at each point reached [Unit: s]
    bool switches_off = false;  ///< the level's floor switches are taken away first
    int display_hz = 60;        ///< the display's frames a second
    double limit = 60;          ///< lost if not won by then (script clock) [Unit: s]
};

struct PlayResult {
    bool started = false;  ///< false: the run could not start (logged)
    bool won = false;
    double won_at = -1;    ///< script clock at the win [Unit: s]
    std::string death;     ///< what the game-over panel would say; empty if none
    int dangers_passed = 0;  ///< hazards the player came within 3 m of
};

// What the probe knows of a level before it plays it.
struct ProbeLevel {
    int stage = 0;
    std::string stem;  ///< "L16"
    game::LevelOutline outline;
    app::Script solution;
    bool moving_danger = false, still_danger = false, switches = false;
    std::vector<std::string> dangers;  ///< kinds found in the level, for messages
    std::vector<std::string> problems;
};

// Reads content/levels/<stem>.level and .solution and looks into the level in play.
ProbeLevel inspect_level(const std::string& content_dir, const std::string& stem);

// Plays one strategy on the level's stage in a fresh in-process run. With watch, a line
// every quarter second goes there: the player's place, what it rides, the dangers near
// it and the guards chasing; then how the run ended.
PlayResult play(const std::string& content_dir, const ProbeLevel& level, const ProbeStrategy& strategy,
                std::string* watch = nullptr);

// The strategies, built from the level and (for route and script kinds) its solution.
// solution_won_at: when the unchanged solution wins; inputs after it are not timed ones.
std::vector<ProbeStrategy> naive_strategies(const ProbeLevel& level);
std::vector<ProbeStrategy> solution_checks(const ProbeLevel& level, double solution_won_at);

// The player can move from this moment on; naive starts count their delays from it, so
// retiming a solution does not move them. [Unit: s]
constexpr double kProbeMoveFrom = 1.1;

// The solution's route, every goto at one pace, each as soon as the last is reached;
// the first is steered to delay seconds after kProbeMoveFrom.
ProbeStrategy route_strategy(const ProbeLevel& level, ScriptSteer::Pace pace, double pause, double delay);
// The shortest walkable path from the start to the exit on the plan, hazards ignored;
// world (x, z) points at each turn. Empty when the plan has no such path.
std::vector<ProbeStrategy::Point> blind_path(const game::LevelOutline& outline);

// A designer's aid: over which shifts of one timed input the solution still wins, so
// each input can sit in the middle of its span. Shifts run from -kSpanMost to
// +kSpanMost in kSpanStep steps. [Unit: s]
constexpr double kSpanStep = 0.05, kSpanMost = 1.5;
constexpr int kSpanShifts = 61;  ///< 2 * kSpanMost / kSpanStep + 1

// When the unchanged solution wins (script clock), or nullopt when it loses.
std::optional<double> solution_won_at(const std::string& content_dir, const ProbeLevel& level);
// The solution's timed inputs: every command up to its win but the quit.
std::vector<app::ScriptCommand> timed_inputs(const app::Script& solution, double won_at);
// The solution played with timed input `which` (every one when -1) moved by each of the
// kSpanShifts shifts, earliest first: true where it wins.
std::vector<bool> shift_wins(const std::string& content_dir, const ProbeLevel& level, double won_at, int which);

struct WinningSpan {
    double early = 0, late = 0;  ///< the shifts at its ends: early <= 0 <= late [Unit: s]
    double middle() const { return (early + late) / 2; }
    double width() const { return late - early; }
};
// The unbroken run of wins in shift_wins' list that holds the unshifted solution;
// nullopt when the unshifted one loses (or the list is not kSpanShifts long).
std::optional<WinningSpan> winning_span(const std::vector<bool>& wins);

struct ProbeReport {
    ProbeLevel level;
    bool solution_wins = false;
    double length = 0;          ///< when the solution wins [Unit: s]
    int actions = 0;            ///< the solution's timed inputs
    int dangers_passed = 0;
    std::vector<std::string> naive_wins;     ///< strategies that should lose and won
    std::vector<std::string> checks_lost;    ///< solution checks that should win and lost
    double slack_early = 0, slack_late = 0;  ///< the whole solution still wins moved so far [Unit: s]
    bool pass() const { return solution_wins && naive_wins.empty() && checks_lost.empty() && level.problems.empty(); }
    // The failing strategies' groups, as the pending list and the README name them.
    std::string summary() const;
};

// Runs every strategy of one level, in this process, one after another.
ProbeReport probe_level(const std::string& content_dir, const std::string& stem);

// One table row: | level | title | kind | verdict | naive wins | checks lost | slack |
std::string table_row(const ProbeReport& r);
std::string table_head();

// The checked-in list of levels that do not pass yet: "LNN  what still wins" a line.
struct PendingEntry {
    std::string stem, what;
};
std::vector<PendingEntry> read_pending(const std::string& path, std::vector<std::string>& errors);

// The README's order table (between its markers), from the level files and the list.
std::string order_table(const std::string& content_dir, const std::vector<PendingEntry>& pending);

}  // namespace qs::tools
