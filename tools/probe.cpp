/*
 * Tests whether a puzzle level really needs its solution, by playing it headlessly many times.
 * probe_level drives the whole check: inspect_level reads the plan and the solution script and
 * looks at the loaded stage, then play runs the solution once. That run must win before the rest
 * is tried, because its winning time sets which inputs count and how long the later checks may
 * last. After that the naive strategies that count should lose, while slightly shifted scripts and
 * other display rates should still win. Each play builds its own runner, so strategies share only
 * the read-only ProbeLevel. The table functions turn the reports into Markdown.
 */
#include "tools/probe.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <deque>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "app/runner.h"
#include "engine/core/log.h"
#include "engine/core/roster.h"
#include "engine/input/character_motor.h"
#include "game/hazards/EnemyAI.h"
#include "game/hazards/hazard_kinds.h"
#include "game/level/GameOverController.h"
#include "game/puzzles/Power.h"

namespace qs::tools {

namespace {

namespace fs = std::filesystem;

// How far solution_checks moves an input, early and late; the solution should still win.
constexpr double kShift = 0.15;                        ///< [Unit: s]
// probe_level widens the shift of the whole script by this step until a play loses or the most is
// reached.
constexpr double kSlackStep = 0.05, kSlackMost = 0.5;  ///< [Unit: s]
constexpr int kDisplayRates[] = {30, 50, 120, 144};
constexpr double kPauses[] = {0, 0.1, 0.25, 0.5, 1.0};
constexpr double kDelays[] = {0, 1, 2};
constexpr float kNear = 3;  ///< a danger within this is one the player passed [Unit: m]

// Used for time limits, not for steering: a route's length divided by this speed estimates how
// long the walk takes.
float pace_speed(ScriptSteer::Pace p) {
    // The motor's speed at the steer's tilt: crouch mode moves 2 m/s at full crouch
    // tilt, run mode 4 m/s.
    switch (p) {
        case ScriptSteer::Pace::crouch: return 2 * ScriptSteer::kCrouchTilt;
        case ScriptSteer::Pace::walk: return 2 * ScriptSteer::kWalkTilt;
        case ScriptSteer::Pace::run: return 4;
    }
    return 4;
}
const char* pace_name(ScriptSteer::Pace p) {
    switch (p) {
        case ScriptSteer::Pace::crouch: return "crouch";
        case ScriptSteer::Pace::walk: return "walk";
        case ScriptSteer::Pace::run: return "run";
    }
    return "run";
}
constexpr ScriptSteer::Pace kPaces[] = {ScriptSteer::Pace::run, ScriptSteer::Pace::walk, ScriptSteer::Pace::crouch};

// Rounds to hundredths, and %g then drops trailing zeros: 0.25 gives "0.25", 1.0 gives "1".
// Strategy names are built from this text.
std::string seconds_text(double s) {
    char b[32];
    std::snprintf(b, sizeof b, "%g", std::round(s * 100) / 100);
    return b;
}
// A negative number brings its own sign, so only the plus has to be added; zero reads "+0".
std::string signed_text(double s) { return (s >= 0 ? "+" : "") + seconds_text(s); }

// On failure out is left as it was. Binary mode keeps line ends as they are in the file.
bool read_file(const std::string& path, std::string& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream s;
    s << in.rdbuf();
    out = s.str();
    return true;
}

// A bomb can be dropped by its button or by its key, so both forms must be matched or the "no
// bombs" variant would still drop one.
bool is_bomb_drop(const app::ScriptCommand& c) {
    if (c.verb == "click")
        return c.text == "SimpleBomb" || c.text == "C4Bomb" || c.text == "SimpleBombLesson" || c.text == "C4BombLesson";
    return c.verb == "key" && (c.text == "B" || c.text == "C");
}

// An object with neither component is no switch. A Power counts unless its type is one of the
// three ways through listed below.
bool is_floor_switch(const GameObject& o) {
    if (o.get_component("ZombiesTrigger")) return true;
    const auto* p = o.get_component<game::Power>();
    if (!p) return false;
    using T = game::PuzZleType;
    // Tubes and bushes are ways through, not presses.
    return p->PuzZleType != T::GoThroughCave && p->PuzZleType != T::HideHimselef && p->PuzZleType != T::WoodVoice;
}

// The level's floor switches, which the probe's "no switches" way takes away.
void find_switches(GameObject& o, std::vector<GameObject*>& out) {
    if (is_floor_switch(o)) out.push_back(&o);
    // Goes on below a switch too, so nested ones are found. The pointers are borrowed from the
    // level's tree.
    for (const auto& ch : o.children()) find_switches(*ch, out);
}

constexpr double kWatchEvery = 0.25;  ///< [Unit: s]
constexpr float kWatchNear = 6;       ///< dangers this close to the player are watched [Unit: m]

// One line of a watched run: the player, what it stands on, and the dangers near it.
void watch_line(std::string& out, double now, const GameObject& player, const std::vector<Ref<GameObject>>& hazards) {
    // Builds the line piece by piece in one fixed buffer; snprintf cuts a long object name short
    // instead of overrunning it.
    const Vec3 p = player.position();
    char b[160];
    std::snprintf(b, sizeof b, "%6.2f  player %6.2f %6.2f", now, p.x, p.z);
    out += b;
    // A parent that has no parent itself is not reported, so "on" appears only when the player
    // hangs under something deeper in the tree.
    if (const GameObject* on = player.parent(); on && on->parent()) {
        const Vec3 q = on->position();
        std::snprintf(b, sizeof b, " on %s %.2f %.2f", on->name().c_str(), q.x, q.z);
        out += b;
    }
    // A danger that no longer exists gives a null here and is left out of the line.
    for (const auto& ref : hazards)
        if (const GameObject* h = ref.get()) {
            const Vec3 q = h->position();
            if (std::hypot(q.x - p.x, q.z - p.z) > kWatchNear) continue;
            std::snprintf(b, sizeof b, " | %s %.2f %.2f", h->name().c_str(), q.x, q.z);
            out += b;
            if (const auto* ai = h->get_component<game::EnemyAI>(); ai && ai->IsPlayerFollowing) out += " chasing";
        }
    out += '\n';
}

// Every run gets the same scene and seed, so two plays of a stage can be compared by their
// strategy alone.
app::Options run_options(const std::string& content_dir, int stage) {
    app::Options o;
    o.headless = true;
    o.memory_settings = true;
    o.content_dir = content_dir;
    o.scene = "GamePlay";
    o.stage = stage;
    o.seed = 1;
    return o;
}

// From stage 49 on the game draws among levels 10 to 49; a retry mark is how it plays
// one of those on purpose.
void aim(app::Runner& run, int stage) {
    // Must come after start() and before the first frame, as both callers do it, since that frame
    // puts the level in place.
    if (stage < 49) return;
    run.settings().set_int("RetryLevelCheck", 1);
    run.settings().set_int("RetryLevel", stage);
}

// Stage 7 looks for "Levels/Level 07". The result is null when another level, or none, is in play,
// and callers must check for that.
GameObject* level_in_play(app::Runner& run, int stage) {
    char name[32];
    std::snprintf(name, sizeof name, "Levels/Level %02d", stage);
    return run.world().find(name);
}

// Takes the first live motor in the roster, or null when the world has none.
CharacterMotor* player_motor(World& world) {
    if (const auto* motors = Roster<CharacterMotor>::of(world))
        for (CharacterMotor* m : *motors)
            if (m) return m;
    return nullptr;
}

// Copies the script and moves one input, or all of them when which is negative. The index counts
// only inputs that are not "quit" and come no later than until, the same test as in timed_inputs,
// so an index into that list names the same input here. Change both tests together.
app::Script shifted(const app::Script& s, double until, int which, double by) {
    app::Script out = s;
    int i = 0;
    for (auto& c : out.commands) {
        if (c.verb == "quit" || c.time > until + 1e-9) continue;
        // Clamped at the start of the script: an input at 0.1 s moved by -0.15 s happens at 0, so
        // the real shift can be smaller than asked.
        if (which < 0 || i == which) c.time = std::max(0.0, c.time + by);
        ++i;
    }
    // A moved input can pass its neighbour: with inputs at 2.0 and 2.1, moving the first by +0.15
    // puts it at 2.15, now second. A stable sort keeps inputs with equal times in their written
    // order.
    std::stable_sort(out.commands.begin(), out.commands.end(),
                     [](const app::ScriptCommand& a, const app::ScriptCommand& b) { return a.time < b.time; });
    return out;
}

// The latest time of any command, "quit" included; 0 for an empty script.
double script_end(const app::Script& s) {
    double end = 0;
    for (const auto& c : s.commands) end = std::max(end, c.time);
    return end;
}

// Adds up the straight legs from the given start through each point in turn. With no points the
// length is 0.
double route_length(const std::vector<ProbeStrategy::Point>& pts, float from_x, float from_z) {
    double len = 0;
    float x = from_x, z = from_z;
    for (const auto& p : pts) {
        len += std::hypot(p.x - x, p.z - z);
        x = p.x;
        z = p.z;
    }
    return len;
}

// Gives the first match, going row by row from the top. When nothing matches, col and row keep
// their values, so callers that ignore the result must set them beforehand.
bool find_on_plan(const game::LevelOutline& o, char what, int& col, int& row) {
    for (std::size_t r = 0; r < o.rows.size(); ++r)
        if (auto c = o.rows[r].find(what); c != std::string::npos) {
            col = static_cast<int>(c);
            row = static_cast<int>(r);
            return true;
        }
    return false;
}

}  // namespace

// --- the level ---------------------------------------------------------------------

ProbeLevel inspect_level(const std::string& content_dir, const std::string& stem) {
    // Problems are collected instead of thrown. The plan and the solution are both read before
    // giving up, so one call reports the errors of both, and the stage is started only if neither
    // has any.
    ProbeLevel L;
    L.stem = stem;
    // Skips the leading letter: "L07" gives 7.
    L.stage = std::atoi(stem.c_str() + 1);
    const std::string base = content_dir + "/levels/" + stem;
    std::string text;
    if (!read_file(base + ".level", text)) {
        L.problems.push_back(base + ".level: cannot be read");
        return L;
    }
    LoadErrors errors;
    if (auto o = game::read_level_outline(text, base + ".level", errors)) L.outline = std::move(*o);
    for (auto& e : errors.lines) L.problems.push_back(e);
    std::vector<std::string> script_errors;
    if (auto s = app::load_script(base + ".solution", script_errors)) L.solution = std::move(*s);
    for (auto& e : script_errors) L.problems.push_back(e);
    if (!L.problems.empty()) return L;

    app::Runner run(run_options(content_dir, L.stage));
    if (!run.start()) {
        L.problems.push_back(stem + ": the stage does not start");
        return L;
    }
    Log::set_echo(false);
    aim(run, L.stage);
    // The level is put in place by the first frame, so one frame has to run before it can be
    // looked up.
    run.step(1.0 / 60);
    GameObject* level = level_in_play(run, L.stage);
    if (!level) {
        L.problems.push_back(stem + ": no level in play for stage " + std::to_string(L.stage));
        return L;
    }
    // What a switch brings in later counts too: the naive ways meet it all the same.
    const game::HazardsFound found = game::hazards_under(*level, true);
    std::vector<GameObject*> switches;
    find_switches(*level, switches);
    L.moving_danger = found.moving;
    L.still_danger = found.still;
    L.switches = !switches.empty();
    L.dangers.assign(found.kinds.begin(), found.kinds.end());
    const bool any = L.moving_danger || L.still_danger;
    // The plan's own claim is checked against the dangers found, both ways. These problems come
    // after the solution is loaded, so probe_level still plays such a level.
    if (L.outline.no_danger && any)
        L.problems.push_back(stem + ": says 'danger none' but has a danger in it");
    if (!L.outline.no_danger && !any)
        L.problems.push_back(stem + ": has no danger: a lesson in a move says 'danger none'");
    return L;
}

// --- one play ------------------------------------------------------------------------

PlayResult play(const std::string& content_dir, const ProbeLevel& level, const ProbeStrategy& s, std::string* watch) {
    // Runs until a win, a death, the time limit or the runner's own stop. If the stage does not
    // start, the result keeps started false; running out of time leaves won false and death empty.
    PlayResult result;
    app::Runner run(run_options(content_dir, level.stage));
    if (!run.start()) return result;
    Log::set_echo(false);
    result.started = true;
    aim(run, level.stage);
    if (s.kind == ProbeStrategy::Kind::script) run.play_script(s.script, run.world().unscaled_time());
    // The max keeps a rate of 0 or less from dividing by zero; it then plays at 1 Hz.
    const double dt = 1.0 / std::max(1, s.display_hz);
    // A win shows as the selected level moving on by one: playing stage 7 is won once the setting
    // reads 8.
    const int won_level = level.stage + 1;

    ScriptSteer steer;
    std::size_t next = 0;
    // When the steer was first seen at its current point; negative means it is still on the way.
    double arrived_at = -1;
    Ref<game::GameOverController> over;
    std::vector<Ref<GameObject>> hazards;
    std::vector<bool> passed;
    bool set_up = false;
    double next_watch = 0;
    while (run.script_clock() <= s.limit) {
        const double now = run.script_clock();
        // The first point waits for the start time, each later one for arrival plus the pause.
        // Arriving at 5.0 s with a pause of 0.25 sends the player on in the first frame at 5.25 s
        // or later; a pause of 0 sends it on in the frame that sees the arrival.
        if (s.kind == ProbeStrategy::Kind::route && next < s.points.size()) {
            bool go = false;
            if (next == 0) go = now >= s.start;
            else if (steer.arrived()) {
                if (arrived_at < 0) arrived_at = now;
                go = now >= arrived_at + s.pause - 1e-9;
            }
            if (go) {
                steer.go_to(s.points[next].x, s.points[next].z, s.pace);
                ++next;
                arrived_at = -1;
            }
        }
        // The steer acts before the frame runs, so its tilt is already on the motor for that
        // frame. The motor is looked up each time and may be null.
        if (s.kind == ProbeStrategy::Kind::route)
            if (CharacterMotor* m = player_motor(run.world())) steer.update(*m);
        // A display frame of that rate: the game frames its wall time calls for.
        if (!run.display_frame(dt)) break;
        if (!set_up) {
            // The level is in place after the first frame; the player moves from 1.1 s.
            set_up = true;
            over = run.world().find_component<game::GameOverController>();
            if (GameObject* lv = level_in_play(run, level.stage)) {
                // Gathered once, with dangers that a switch brings in later included. They are
                // held as Refs because a danger can vanish during play.
                for (const GameObject* h : game::hazards_under(*lv, true).objects)
                    hazards.emplace_back(const_cast<GameObject*>(h));
                std::vector<GameObject*> switches;
                find_switches(*lv, switches);
                // Done after the first frame and before the player can move, so no switch can be
                // pressed first.
                if (s.switches_off)
                    for (GameObject* sw : switches) sw->set_active(false);
                passed.assign(hazards.size(), false);
            }
        }
        // Tested before the death below, so a frame that shows both counts as a win. A missing
        // setting reads as 0 and is no win.
        if (run.settings().get_int("CurrentSelectedLevel").value_or(0) == won_level) {
            result.won = true;
            result.won_at = run.script_clock();
            break;
        }
        if (auto* g = over.get()) {
            if (!g->DeathCause.empty()) {
                result.death = g->DeathCause;
                break;
            }
            const Vec3 p = g->object().position();
            if (watch && now + 1e-9 >= next_watch) {
                // Steps from the last due time and not from now, so the samples keep to a 0.25 s
                // grid whatever the frame rate.
                next_watch += kWatchEvery;
                watch_line(*watch, now, g->object(), hazards);
            }
            // Once a danger is marked it stays marked, so it counts once however often the player
            // comes near. Height is ignored: the distance is taken over x and z.
            for (std::size_t i = 0; i < hazards.size(); ++i)
                if (!passed[i])
                    if (GameObject* h = hazards[i].get()) {
                        const Vec3 q = h->position();
                        passed[i] = std::hypot(q.x - p.x, q.z - p.z) <= kNear;
                    }
        }
    }
    result.dangers_passed = static_cast<int>(std::count(passed.begin(), passed.end(), true));
    if (watch) {
        char b[96];
        if (result.won) std::snprintf(b, sizeof b, "won at %.2f s\n", result.won_at);
        else std::snprintf(b, sizeof b, "lost at %.2f s: %s\n", run.script_clock(), result.death.empty() ? "out of time" : result.death.c_str());
        *watch += b;
    }
    return result;
}

// --- strategies ------------------------------------------------------------------------

ProbeStrategy route_strategy(const ProbeLevel& level, ScriptSteer::Pace pace, double pause, double delay) {
    // Walks the solution's "goto" points and leaves out its other commands, so it shows whether
    // following the route without timing is enough. The name reads like "route walk p0.25 d1";
    // ProbeReport::summary cuts it at " p" to get the group back.
    ProbeStrategy s;
    s.kind = ProbeStrategy::Kind::route;
    s.pace = pace;
    s.pause = pause;
    s.group = std::string("route ") + pace_name(pace);
    s.name = s.group + " p" + seconds_text(pause) + " d" + seconds_text(delay);
    for (const auto& c : level.solution.commands)
        if (c.verb == "goto") s.points.push_back({c.x, c.z});
    s.start = kProbeMoveFrom + delay;
    int col = 0, row = 0;
    find_on_plan(level.outline, 'S', col, row);
    // Plan rows run towards negative z: with a cell of 2 m, column 4 in row 3 lies at x 8, z -6.
    // Without an 'S' the length is measured from the origin.
    const double len = route_length(s.points, static_cast<float>(col) * level.outline.cell,
                                    -static_cast<float>(row) * level.outline.cell);
    // Travel time, a pause for each point and 20 s to spare. Running 40 m over 5 points with a
    // pause of 0.5 allows 10 + 2.5 + 20 = 32.5 s after the start.
    s.limit = s.start + len / pace_speed(pace) + pause * static_cast<double>(s.points.size()) + 20;
    return s;
}

// The way from 'S' to 'E' of someone who sees walls but no dangers. Empty when either mark is
// missing or no way joins them, and the caller then makes no blind strategies.
std::vector<ProbeStrategy::Point> blind_path(const game::LevelOutline& o) {
    int sc = 0, sr = 0, ec = 0, er = 0;
    if (!find_on_plan(o, 'S', sc, sr) || !find_on_plan(o, 'E', ec, er)) return {};
    const int rows = static_cast<int>(o.rows.size());
    auto walkable = [&](int c, int r) {
        // Rows may differ in length, so the column is checked against its own row.
        if (r < 0 || r >= rows || c < 0 || c >= static_cast<int>(o.rows[static_cast<std::size_t>(r)].size())) return false;
        char ch = o.rows[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)];
        return ch != '#' && ch != 'B' && ch != ' ';
    };
    // Breadth first over the eight neighbours; a diagonal only where both sides are open,
    // so the body does not catch a wall's corner.
    std::map<std::pair<int, int>, std::pair<int, int>> from;
    std::deque<std::pair<int, int>> open{{sc, sr}};
    // Maps each reached cell to the one it was reached from and doubles as the visited set. The
    // start points to itself so that it is never entered again.
    from[{sc, sr}] = {sc, sr};
    static constexpr int kSteps[8][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}, {1, 1}, {1, -1}, {-1, 1}, {-1, -1}};
    // Stops once the exit is reached. A diagonal counts as one step like a straight one, so the
    // path has the fewest steps, not always the fewest metres.
    while (!open.empty() && !from.count({ec, er})) {
        auto [c, r] = open.front();
        open.pop_front();
        for (const auto& d : kSteps) {
            int nc = c + d[0], nr = r + d[1];
            if (!walkable(nc, nr) || from.count({nc, nr})) continue;
            if (d[0] && d[1] && (!walkable(c + d[0], r) || !walkable(c, r + d[1]))) continue;
            from[{nc, nr}] = {c, r};
            open.push_back({nc, nr});
        }
    }
    if (!from.count({ec, er})) return {};
    std::vector<std::pair<int, int>> cells;
    // Follows the links back from the exit; the start itself is left out, since the player already
    // stands there.
    for (std::pair<int, int> at{ec, er}; at != std::pair<int, int>{sc, sr}; at = from[at]) cells.push_back(at);
    std::reverse(cells.begin(), cells.end());
    // A point where the path turns, and the exit.
    std::vector<ProbeStrategy::Point> pts;
    std::pair<int, int> prev{sc, sr};
    for (std::size_t i = 0; i < cells.size(); ++i) {
        const auto& c = cells[i];
        const bool last = i + 1 == cells.size();
        if (!last) {
            const auto& n = cells[i + 1];
            // Compares the step into this cell with the step out of it and drops the cell if they
            // match. From (1,1) through (2,1), (3,1) and (4,2), the cell (2,1) is dropped, (3,1)
            // stays as the turn and (4,2) stays as the exit. prev moves on even for a dropped
            // cell, because only steps between neighbours can be compared.
            if (n.first - c.first == c.first - prev.first && n.second - c.second == c.second - prev.second) {
                prev = c;
                continue;
            }
        }
        pts.push_back({static_cast<float>(c.first) * o.cell, -static_cast<float>(c.second) * o.cell});
        prev = c;
    }
    return pts;
}

// Builds ways to play that ignore part of the puzzle. A solution with a "goto" gives 3 paces x 5
// pauses x 3 delays = 45 route plays; a blind path adds one for each pace.
std::vector<ProbeStrategy> naive_strategies(const ProbeLevel& level) {
    std::vector<ProbeStrategy> out;
    const bool route = std::any_of(level.solution.commands.begin(), level.solution.commands.end(),
                                   [](const app::ScriptCommand& c) { return c.verb == "goto"; });
    if (route)
        for (auto pace : kPaces)
            for (double p : kPauses)
                for (double d : kDelays) out.push_back(route_strategy(level, pace, p, d));
    if (auto pts = blind_path(level.outline); !pts.empty()) {
        int col = 0, row = 0;
        find_on_plan(level.outline, 'S', col, row);
        const double len = route_length(pts, static_cast<float>(col) * level.outline.cell,
                                        -static_cast<float>(row) * level.outline.cell);
        for (auto pace : kPaces) {
            ProbeStrategy s;
            s.kind = ProbeStrategy::Kind::route;
            s.pace = pace;
            s.points = pts;
            s.group = s.name = std::string("blind ") + pace_name(pace);
            s.start = kProbeMoveFrom;
            s.limit = s.start + len / pace_speed(pace) + 20;
            out.push_back(std::move(s));
        }
    }
    const double end = script_end(level.solution) + 10;
    app::Script no_bombs = level.solution;
    std::erase_if(no_bombs.commands, is_bomb_drop);
    // Equal sizes mean the solution drops no bomb. The variant would then be the solution itself,
    // and its win would be counted against the level.
    if (no_bombs.commands.size() != level.solution.commands.size()) {
        ProbeStrategy s;
        s.group = s.name = "no bombs";
        s.script = std::move(no_bombs);
        s.limit = end;
        out.push_back(std::move(s));
    }
    if (level.switches) {
        ProbeStrategy s;
        s.group = s.name = "no switches";
        s.script = level.solution;
        s.switches_off = true;
        s.limit = end;
        out.push_back(std::move(s));
    }
    return out;
}

// Variants that should still win. A solution with 3 timed inputs gives 6 single shifts, 2 shifts
// of the whole and 4 display rates, 12 plays in all. won_at must come from a winning run, as it
// decides which inputs are moved.
std::vector<ProbeStrategy> solution_checks(const ProbeLevel& level, double won_at) {
    std::vector<ProbeStrategy> out;
    const double limit = won_at + 10;
    auto add = [&](std::string name, std::string group, app::Script script, int hz) {
        ProbeStrategy s;
        s.name = std::move(name);
        s.group = std::move(group);
        s.script = std::move(script);
        s.display_hz = hz;
        s.limit = limit;
        out.push_back(std::move(s));
    };
    const int inputs = static_cast<int>(timed_inputs(level.solution, won_at).size());
    // Names count inputs from 1 while shifted counts from 0, so "shift 3 +0.15" moves index 2.
    for (int i = 0; i < inputs; ++i)
        for (double by : {-kShift, kShift})
            add("shift " + std::to_string(i + 1) + " " + signed_text(by), "shift", shifted(level.solution, won_at, i, by), 60);
    for (double by : {-kShift, kShift})
        add("shift all " + signed_text(by), "shift", shifted(level.solution, won_at, -1, by), 60);
    for (int hz : kDisplayRates) add("display " + std::to_string(hz), "display " + std::to_string(hz), level.solution, hz);
    return out;
}

// --- spans --------------------------------------------------------------------------------

std::vector<app::ScriptCommand> timed_inputs(const app::Script& s, double until) {
    // Inputs after the win cannot have helped it, so they are left out. The small tolerance keeps
    // one that falls exactly on until.
    std::vector<app::ScriptCommand> out;
    for (const auto& c : s.commands)
        if (c.verb != "quit" && c.time <= until + 1e-9) out.push_back(c);
    return out;
}

// Empty when the solution loses, so callers cannot mistake a loss for a win at time 0.
std::optional<double> solution_won_at(const std::string& content_dir, const ProbeLevel& level) {
    ProbeStrategy sol;
    sol.script = level.solution;
    sol.limit = script_end(level.solution) + 10;
    PlayResult r = play(content_dir, level, sol);
    if (!r.won) return std::nullopt;
    return r.won_at;
}

// Plays the level once for each offset, from -kSpanMost upwards, so entry i stands for -kSpanMost
// + i * kSpanStep. winning_span relies on this order and takes the middle entry as the unshifted
// one.
std::vector<bool> shift_wins(const std::string& content_dir, const ProbeLevel& level, double won_at, int which) {
    std::vector<bool> wins;
    for (int i = 0; i < kSpanShifts; ++i) {
        ProbeStrategy s;
        s.script = shifted(level.solution, won_at, which, -kSpanMost + i * kSpanStep);
        // The latest shift can delay the win by kSpanMost, so the limit grows by as much.
        s.limit = won_at + kSpanMost + 10;
        wins.push_back(play(content_dir, level, s).won);
    }
    return wins;
}

// Grows outwards from the unshifted entry and stops at the first loss on each side, so a win
// beyond a loss does not widen the span. If two entries before the middle and one after it win
// next to it, the span is -2 to +1 steps. Empty when the list has the wrong length or the
// unshifted play lost.
std::optional<WinningSpan> winning_span(const std::vector<bool>& wins) {
    constexpr int zero = kSpanShifts / 2;
    if (static_cast<int>(wins.size()) != kSpanShifts || !wins[zero]) return std::nullopt;
    int lo = zero, hi = zero;
    while (lo > 0 && wins[static_cast<std::size_t>(lo - 1)]) --lo;
    while (hi + 1 < kSpanShifts && wins[static_cast<std::size_t>(hi + 1)]) ++hi;
    return WinningSpan{(lo - zero) * kSpanStep, (hi - zero) * kSpanStep};
}

// --- a level, whole ----------------------------------------------------------------------

std::string ProbeReport::summary() const {
    // Names each kind of failure once, in the order met, so dozens of winning route plays shrink
    // to a few words.
    std::vector<std::string> groups;
    auto add = [&](const std::string& g) {
        if (std::find(groups.begin(), groups.end(), g) == groups.end()) groups.push_back(g);
    };
    if (!level.problems.empty()) add("problems");
    if (level.problems.empty() && !solution_wins) add("solution loses");
    // "route run p0.5 d1" becomes "route run". Names without " p", such as "blind run", give npos
    // and stay whole.
    for (const auto& n : naive_wins) add(n.substr(0, n.find(" p")));
    for (const auto& c : checks_lost) add(c.rfind("shift", 0) == 0 ? "shift" : c);
    std::string out;
    for (const auto& g : groups) out += (out.empty() ? "" : ", ") + g;
    return out;
}

ProbeReport probe_level(const std::string& content_dir, const std::string& stem) {
    ProbeReport r;
    r.level = inspect_level(content_dir, stem);
    // Problems alone do not end the probe: a level whose danger note is wrong still has its
    // solution and is played. Without commands there is nothing to play.
    if (!r.level.problems.empty() && r.level.solution.commands.empty()) return r;
    const ProbeLevel& L = r.level;

    ProbeStrategy sol;
    sol.name = sol.group = "solution";
    sol.script = L.solution;
    sol.limit = script_end(L.solution) + 10;
    PlayResult base = play(content_dir, L, sol);
    r.solution_wins = base.won;
    // The later checks measure against the winning time, so without a win they would mean nothing.
    if (!base.won) return r;
    r.length = base.won_at;
    r.dangers_passed = base.dangers_passed;
    r.actions = static_cast<int>(timed_inputs(L.solution, base.won_at).size());

    // Moving dangers: every naive way must lose. Still ones: walking the route is the
    // solution, so only the blind path and the variants without bombs or switches count.
    // No danger at all (a lesson in a move): none of them counts.
    for (const auto& s : naive_strategies(L)) {
        // rfind at position 0 tests how the group name begins, so this leaves out the route plays
        // when only still dangers are present.
        const bool counts = L.moving_danger || (L.still_danger && s.group.rfind("route", 0) != 0);
        if (!counts) continue;
        if (play(content_dir, L, s).won) r.naive_wins.push_back(s.name);
    }
    for (const auto& s : solution_checks(L, base.won_at))
        if (!play(content_dir, L, s).won) r.checks_lost.push_back(s.name);

    // How far the whole solution can move either way and still win.
    for (int side : {-1, 1}) {
        double& slack = side < 0 ? r.slack_early : r.slack_late;
        // Stops at the first loss, and slack keeps the last shift that won: wins at 0.05 and 0.1
        // and a loss at 0.15 give 0.1. The tolerance lets the last step through although repeated
        // adding is not exact.
        for (double by = kSlackStep; by <= kSlackMost + 1e-9; by += kSlackStep) {
            ProbeStrategy s;
            s.script = shifted(L.solution, base.won_at, -1, side * by);
            s.limit = base.won_at + 10;
            if (!play(content_dir, L, s).won) break;
            slack = by;
        }
    }
    return r;
}

// --- tables ------------------------------------------------------------------------------

std::string table_head() {
    // The columns must stay in step with the cells that table_row writes.
    return "| level | title | dangers | probe | naive wins | solution checks lost | slack (s) |\n"
           "|---|---|---|---|---|---|---|\n";
}

std::string table_row(const ProbeReport& r) {
    // Shows the first few names and then the full count: 45 names with a most of 6 give six names
    // and ", ... (45)". An empty list gives "-", so the cell is not blank.
    auto list = [](const std::vector<std::string>& v, std::size_t most) {
        std::string s;
        for (std::size_t i = 0; i < v.size() && i < most; ++i) s += (i ? ", " : "") + v[i];
        if (v.size() > most) s += ", ... (" + std::to_string(v.size()) + ")";
        return s.empty() ? std::string("-") : s;
    };
    std::string dangers = r.level.dangers.empty() ? "none" : list(r.level.dangers, 8);
    std::string verdict = r.pass() ? "passes" : "FAILS: " + r.summary();
    // Both slacks are stored as positive amounts, so the signs are added here.
    std::string slack = r.solution_wins ? "-" + seconds_text(r.slack_early) + " / +" + seconds_text(r.slack_late) : "-";
    std::string row = "| " + r.level.stem + " | " + r.level.outline.title + " | " + dangers + " | " + verdict + " | " +
                      list(r.naive_wins, 6) + " | " + list(r.checks_lost, 6) + " | " + slack + " |\n";
    for (const auto& p : r.level.problems) row += "  " + p + "\n";
    return row;
}

// Reads lines such as "L07  blind run  # note" into the stem "L07" and the text "blind run". A bad
// line is reported and skipped, and the reading goes on.
std::vector<PendingEntry> read_pending(const std::string& path, std::vector<std::string>& errors) {
    std::vector<PendingEntry> out;
    std::ifstream in(path);
    if (!in) {
        errors.push_back(path + ":0: cannot be read");
        return out;
    }
    std::string line;
    int n = 0;
    while (std::getline(in, line)) {
        // Counts blank and comment lines too, so an error names the line as an editor shows it.
        ++n;
        if (auto h = line.find('#'); h != std::string::npos) line.resize(h);
        std::istringstream words(line);
        PendingEntry e;
        if (!(words >> e.stem)) continue;
        std::getline(words, e.what);
        // When nothing but blanks is left, the search gives npos and the erase empties the text,
        // which the check below then reports.
        e.what.erase(0, e.what.find_first_not_of(" \t"));
        while (!e.what.empty() && (e.what.back() == ' ' || e.what.back() == '\t' || e.what.back() == '\r')) e.what.pop_back();
        if (e.stem.size() != 3 || e.stem[0] != 'L' || e.what.empty())
            errors.push_back(path + ":" + std::to_string(n) + ": a line reads: LNN  what still wins");
        else out.push_back(std::move(e));
    }
    return out;
}

// Plays nothing: the last column comes from the pending list, and a level without an entry there
// reads "passes". A missing levels folder makes the directory iterator throw.
std::string order_table(const std::string& content_dir, const std::vector<PendingEntry>& pending) {
    std::vector<std::string> stems;
    for (const auto& e : fs::directory_iterator(content_dir + "/levels"))
        if (e.path().extension() == ".level") stems.push_back(e.path().stem().string());
    // A directory is listed in no set order, so sorting is what keeps the table the same from run
    // to run.
    std::sort(stems.begin(), stems.end());
    std::string out = "| level | title | teaches | combines | the probe says |\n|---|---|---|---|---|\n";
    for (const auto& stem : stems) {
        std::string text;
        // If the read fails, text stays empty. A plan that cannot be read still gets a row, with
        // "?" as its title.
        read_file(content_dir + "/levels/" + stem + ".level", text);
        LoadErrors errors;
        auto o = game::read_level_outline(text, stem, errors);
        std::string says = "passes";
        for (const auto& p : pending)
            if (p.stem == stem) says = "not yet: " + p.what;
        auto cell = [](const std::string& s) { return s.empty() ? std::string("-") : s; };
        out += "| " + stem + " | " + (o ? o->title : "?") + " | " + cell(o ? o->teaches : "") + " | " +
               cell(o ? o->combines : "") + " | " + says + " |\n";
    }
    return out;
}

}  // namespace qs::tools
