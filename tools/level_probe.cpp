// level-probe: plays levels headless the way a hurried player would (tools/probe.h says
// how) and prints one table row per level.
//
//   level-probe [--content DIR] [--jobs N] [--pending FILE] [--curve] [LNN...]
//   level-probe --order-table | --check-readme FILE | --write-readme FILE
//   level-probe --spans [--jobs N] [LNN...]
//   level-probe --watch "STRATEGY" LNN
//
// Without levels it probes every shipped one. --spans prints, instead of the table,
// every timed input's winning span: the shifts of that input alone over which the
// solution still wins (a designer puts each input in the middle of its span). --watch
// plays one strategy and prints where the player went, a line a quarter second. The exit status is 1 when a level not on
// the pending list fails, or a level on it now passes (take it off: the list only
// shrinks). Levels run in worker processes forked from this one, each playing its
// strategies in-process.

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/log.h"
#include "tools/probe.h"

#ifndef QS_DEFAULT_CONTENT_DIR
#define QS_DEFAULT_CONTENT_DIR "content"
#endif

namespace {

namespace fs = std::filesystem;
using qs::tools::PendingEntry;

// What a worker hands back: the figures on the first line, then the summary, then the row.
struct Outcome {
    std::string stem;
    bool pass = false, wins = false;
    double length = 0, slack_early = 0, slack_late = 0;
    int actions = 0, dangers = 0;
    std::string summary, row;
};

std::string serialise(const qs::tools::ProbeReport& r) {
    std::ostringstream s;
    s << r.pass() << ' ' << r.solution_wins << ' ' << r.length << ' ' << r.slack_early << ' ' << r.slack_late << ' '
      << r.actions << ' ' << r.dangers_passed << '\n'
      << r.summary() << '\n'
      << qs::tools::table_row(r);
    return s.str();
}

Outcome deserialise(const std::string& stem, const std::string& text) {
    Outcome o;
    o.stem = stem;
    std::istringstream in(text);
    std::string line;
    std::getline(in, line);
    std::istringstream f(line);
    if (!(f >> o.pass >> o.wins >> o.length >> o.slack_early >> o.slack_late >> o.actions >> o.dangers)) {
        o.row = "| " + stem + " | ? | ? | FAILS: the probe's worker died | - | - | - |\n";
        o.summary = "probe crashed";
        return o;
    }
    std::getline(in, o.summary);
    std::ostringstream rest;
    rest << in.rdbuf();
    o.row = rest.str();
    return o;
}

// Runs count tasks, at most jobs at a time, each in a worker forked from this process
// (the game's handle table, log and flags are process-wide, so no threads). What task i
// returns is out[i]; a worker that dies leaves it empty.
std::vector<std::string> run_forked(std::size_t count, int jobs, const std::function<std::string(std::size_t)>& task) {
    std::vector<std::string> out(count);
    const fs::path dir = fs::temp_directory_path() / ("level-probe-" + std::to_string(getpid()));
    fs::create_directories(dir);
    auto file = [&](std::size_t i) { return dir / std::to_string(i); };
    std::vector<std::pair<pid_t, std::size_t>> running;
    auto reap = [&] {
        int status = 0;
        pid_t pid = wait(&status);
        for (auto it = running.begin(); it != running.end(); ++it)
            if (it->first == pid) {
                std::ifstream in(file(it->second));
                std::ostringstream text;
                text << in.rdbuf();
                out[it->second] = text.str();
                running.erase(it);
                return;
            }
    };
    for (std::size_t i = 0; i < count; ++i) {
        while (static_cast<int>(running.size()) >= jobs) reap();
        std::fflush(nullptr);
        pid_t pid = fork();
        if (pid == 0) {
            // The game's own log lines would drown the table; what matters comes back
            // in the task's text.
            if (!std::freopen("/dev/null", "w", stderr)) _exit(3);
            std::string text = task(i);
            std::ofstream(file(i)) << text;
            std::fflush(nullptr);
            _exit(0);
        }
        if (pid < 0) {
            std::fprintf(stderr, "level-probe: cannot start a worker\n");
            std::exit(2);
        }
        running.push_back({pid, i});
    }
    while (!running.empty()) reap();
    fs::remove_all(dir);
    return out;
}

// Probes the levels, at most jobs at a time.
std::vector<Outcome> probe_all(const std::string& content, const std::vector<std::string>& stems, int jobs) {
    std::vector<std::string> texts = run_forked(stems.size(), jobs, [&](std::size_t i) {
        return serialise(qs::tools::probe_level(content, stems[i]));
    });
    std::vector<Outcome> out;
    for (std::size_t i = 0; i < stems.size(); ++i) out.push_back(deserialise(stems[i], texts[i]));
    return out;
}

// The solution file's lines as written, without their times and comments, by number.
std::vector<std::string> solution_lines(const std::string& path) {
    std::vector<std::string> lines{""};
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);) {
        if (auto h = line.find('#'); h != std::string::npos) line.resize(h);
        std::istringstream words(line);
        std::string word, rest;
        words >> word;  // the time
        while (words >> word) rest += (rest.empty() ? "" : " ") + word;
        lines.push_back(rest);
    }
    return lines;
}

// Plays one strategy of one level, by the name the table prints ("route walk p1 d2",
// "shift 2 -0.15", "solution"), and prints where the player went.
int print_watch(const std::string& content, const std::string& stem, const std::string& name) {
    using namespace qs::tools;
    ProbeLevel level = inspect_level(content, stem);
    for (const auto& p : level.problems) std::fprintf(stderr, "%s\n", p.c_str());
    auto won_at = solution_won_at(content, level);
    std::vector<ProbeStrategy> all = naive_strategies(level);
    if (won_at)
        for (auto& c : solution_checks(level, *won_at)) all.push_back(std::move(c));
    ProbeStrategy sol;
    sol.name = "solution";
    sol.script = level.solution;
    sol.limit = (won_at ? *won_at : 60) + 10;
    all.push_back(sol);
    for (const auto& s : all)
        if (s.name == name) {
            std::string lines;
            play(content, level, s, &lines);
            std::fputs(lines.c_str(), stdout);
            return 0;
        }
    std::fprintf(stderr, "level-probe: %s has no strategy '%s'; it has:", stem.c_str(), name.c_str());
    for (const auto& s : all) std::fprintf(stderr, " '%s'", s.name.c_str());
    std::fprintf(stderr, "\n");
    return 2;
}

// Prints, for each level, every timed input's winning span: where the solution still
// wins with that input alone moved, and where its middle lies. Returns 1 when a
// solution does not win at all.
int print_spans(const std::string& content, const std::vector<std::string>& stems, int jobs) {
    using namespace qs::tools;
    // First when each solution wins (which says which inputs are timed), then every
    // input of every level as a task of its own, so the workers share the long levels.
    std::vector<std::string> won = run_forked(stems.size(), jobs, [&](std::size_t i) {
        auto at = solution_won_at(content, inspect_level(content, stems[i]));
        return at ? std::to_string(*at) : std::string();
    });
    struct Task {
        std::size_t level;
        int input;  // -1: all together
    };
    std::vector<Task> tasks;
    std::vector<double> won_at(stems.size(), -1);
    std::vector<std::vector<qs::app::ScriptCommand>> inputs(stems.size());
    for (std::size_t i = 0; i < stems.size(); ++i) {
        if (won[i].empty()) continue;
        won_at[i] = std::atof(won[i].c_str());
        std::vector<std::string> errors;
        if (auto s = qs::app::load_script(content + "/levels/" + stems[i] + ".solution", errors))
            inputs[i] = timed_inputs(*s, won_at[i]);
        for (int k = 0; k < static_cast<int>(inputs[i].size()); ++k) tasks.push_back({i, k});
        tasks.push_back({i, -1});
    }
    std::vector<std::string> wins = run_forked(tasks.size(), jobs, [&](std::size_t t) {
        const Task& task = tasks[t];
        ProbeLevel level = inspect_level(content, stems[task.level]);
        std::string marks;
        for (bool w : shift_wins(content, level, won_at[task.level], task.input)) marks += w ? '+' : '.';
        return marks;
    });
    int status = 0;
    std::size_t next = 0;
    for (std::size_t i = 0; i < stems.size(); ++i) {
        if (won_at[i] < 0) {
            std::printf("%s: the solution does not win\n\n", stems[i].c_str());
            status = 1;
            continue;
        }
        const auto lines = solution_lines(content + "/levels/" + stems[i] + ".solution");
        std::printf("%s: the solution wins at %.2f s. Each timed input moved alone from %+.2f to %+.2f s in %.2f s "
                    "steps ('+' wins, '.' loses, the middle mark unmoved):\n",
                    stems[i].c_str(), won_at[i], -kSpanMost, kSpanMost, kSpanStep);
        std::printf("  %-5s %-7s %-28s %-16s %-6s %-7s %s\n", "line", "time", "input", "wins from..to", "width",
                    "middle", "shifts");
        for (; next < tasks.size() && tasks[next].level == i; ++next) {
            const Task& task = tasks[next];
            std::vector<bool> w;
            for (char c : wins[next]) w.push_back(c == '+');
            auto span = winning_span(w);
            std::string line = "-", time = "-", text = "all together";
            if (task.input >= 0) {
                const auto& c = inputs[i][static_cast<std::size_t>(task.input)];
                line = std::to_string(c.line);
                char b[16];
                std::snprintf(b, sizeof b, "%.2f", c.time);
                time = b;
                text = c.line > 0 && c.line < static_cast<int>(lines.size()) ? lines[static_cast<std::size_t>(c.line)] : c.verb;
            }
            char from_to[40] = "loses unmoved", width[16] = "-", middle[16] = "-";
            if (span) {
                std::snprintf(from_to, sizeof from_to, "%+.2f..%+.2f", span->early, span->late);
                std::snprintf(width, sizeof width, "%.2f", span->width());
                std::snprintf(middle, sizeof middle, "%+.2f", span->middle());
            }
            std::printf("  %-5s %-7s %-28s %-16s %-6s %-7s %s\n", line.c_str(), time.c_str(), text.c_str(), from_to,
                        width, middle, wins[next].empty() ? "(the worker died)" : wins[next].c_str());
        }
        std::printf("\n");
    }
    return status;
}

std::vector<std::string> shipped(const std::string& content) {
    std::vector<std::string> stems;
    for (const auto& e : fs::directory_iterator(content + "/levels"))
        if (e.path().extension() == ".level") stems.push_back(e.path().stem().string());
    std::sort(stems.begin(), stems.end());
    return stems;
}

constexpr const char* kTableStart = "<!-- order table: written by level-probe --write-readme; do not edit by hand -->";
constexpr const char* kTableEnd = "<!-- end of the order table -->";
constexpr const char* kCurveStart = "<!-- difficulty curve: written by level-probe --curve --write-readme -->";
constexpr const char* kCurveEnd = "<!-- end of the difficulty curve -->";

// The text between a start and an end marker, or npos positions when absent.
bool block(const std::string& text, const char* start, const char* end, std::size_t& from, std::size_t& to) {
    from = text.find(start);
    if (from == std::string::npos) return false;
    from += std::string(start).size() + 1;
    to = text.find(end, from);
    return to != std::string::npos;
}

std::string curve_table(const std::vector<Outcome>& outcomes) {
    std::string s = "| level | length (s) | actions | slack (s) | dangers passed | |\n|---|---|---|---|---|---|\n";
    for (const auto& o : outcomes) {
        char b[160];
        if (!o.wins) {
            std::snprintf(b, sizeof b, "| %s | - | - | - | - | the solution loses |\n", o.stem.c_str());
        } else {
            // A bar of the solution's length, a mark a 5 s.
            std::string bar(static_cast<std::size_t>(std::min(60.0, o.length / 5)), '#');
            std::snprintf(b, sizeof b, "| %s | %.1f | %d | %.2f | %d | `%s` |\n", o.stem.c_str(), o.length, o.actions,
                          std::min(o.slack_early, o.slack_late), o.dangers, bar.c_str());
        }
        s += b;
    }
    return s;
}

}  // namespace

int main(int argc, char** argv) {
    std::string content = QS_DEFAULT_CONTENT_DIR;
    std::string pending_path, check_readme, write_readme, watch;
    bool order = false, curve = false, use_pending = true, spans = false;
    int jobs = static_cast<int>(std::max(1u, std::min(8u, std::thread::hardware_concurrency())));
    std::vector<std::string> stems;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--content" && i + 1 < argc) content = argv[++i];
        else if (a == "--jobs" && i + 1 < argc) jobs = std::max(1, std::atoi(argv[++i]));
        else if (a == "--pending" && i + 1 < argc) pending_path = argv[++i];
        else if (a == "--no-pending") use_pending = false;
        else if (a == "--order-table") order = true;
        else if (a == "--check-readme" && i + 1 < argc) check_readme = argv[++i];
        else if (a == "--write-readme" && i + 1 < argc) write_readme = argv[++i];
        else if (a == "--curve") curve = true;
        else if (a == "--spans") spans = true;
        else if (a == "--watch" && i + 1 < argc) watch = argv[++i];
        else if (a == "--help" || a == "-h") {
            std::puts("usage: level-probe [--content DIR] [--jobs N] [--pending FILE | --no-pending] [--curve] [LNN...]\n"
                      "       level-probe --order-table | --check-readme FILE | [--curve] --write-readme FILE\n"
                      "       level-probe --spans [--jobs N] [LNN...]   each timed input's winning span\n"
                      "       level-probe --watch \"STRATEGY\" LNN        where the player went in one strategy");
            return 0;
        } else if (!a.empty() && a[0] == '-') {
            std::fprintf(stderr, "level-probe: unknown option '%s' (try --help)\n", a.c_str());
            return 2;
        } else {
            stems.push_back(fs::path(a).stem().string());
        }
    }
    qs::Log::set_echo(false);
    if (pending_path.empty()) pending_path = content + "/levels/probe-pending";
    std::vector<std::string> errors;
    std::vector<PendingEntry> pending;
    if (use_pending) pending = qs::tools::read_pending(pending_path, errors);
    for (const auto& e : errors) std::fprintf(stderr, "%s\n", e.c_str());
    if (!errors.empty()) return 2;

    const std::string table = qs::tools::order_table(content, pending);
    if (order) {
        std::fputs(table.c_str(), stdout);
        return 0;
    }
    if (!check_readme.empty()) {
        std::ifstream in(check_readme);
        std::ostringstream text;
        text << in.rdbuf();
        std::size_t from = 0, to = 0;
        if (!block(text.str(), kTableStart, kTableEnd, from, to)) {
            std::fprintf(stderr, "%s: has no order table between its markers\n", check_readme.c_str());
            return 1;
        }
        if (text.str().substr(from, to - from) != table) {
            std::fprintf(stderr,
                         "%s: the order table is not what the levels and the pending list say; run "
                         "level-probe --write-readme %s\n",
                         check_readme.c_str(), check_readme.c_str());
            return 1;
        }
        return 0;
    }
    if (!write_readme.empty() && !curve) {
        std::ifstream in(write_readme);
        std::ostringstream t;
        t << in.rdbuf();
        std::string text = t.str();
        std::size_t from = 0, to = 0;
        if (!block(text, kTableStart, kTableEnd, from, to)) {
            std::fprintf(stderr, "%s: has no order table markers\n", write_readme.c_str());
            return 1;
        }
        text.replace(from, to - from, table);
        std::ofstream(write_readme) << text;
        return 0;
    }

    if (stems.empty()) stems = shipped(content);
    if (spans) return print_spans(content, stems, jobs);
    if (!watch.empty()) {
        if (stems.size() != 1) {
            std::fprintf(stderr, "level-probe: --watch plays one level\n");
            return 2;
        }
        return print_watch(content, stems[0], watch);
    }
    jobs = std::min(jobs, static_cast<int>(stems.size()));
    std::vector<Outcome> outcomes = probe_all(content, stems, jobs);
    std::fputs(qs::tools::table_head().c_str(), stdout);
    int wrong = 0;
    for (const auto& o : outcomes) {
        std::fputs(o.row.c_str(), stdout);
        const PendingEntry* listed = nullptr;
        for (const auto& p : pending)
            if (p.stem == o.stem) listed = &p;
        if (o.pass && listed) {
            std::fprintf(stderr, "%s passes the probe now: take it off %s\n", o.stem.c_str(), pending_path.c_str());
            ++wrong;
        } else if (!o.pass && !listed) {
            std::fprintf(stderr, "%s fails the probe (%s)\n", o.stem.c_str(), o.summary.c_str());
            ++wrong;
        } else if (listed && listed->what != o.summary) {
            std::fprintf(stderr, "%s: still pending; the list says '%s', the probe now says '%s'\n", o.stem.c_str(),
                         listed->what.c_str(), o.summary.c_str());
        }
    }
    if (curve) {
        std::string c = curve_table(outcomes);
        if (write_readme.empty()) {
            std::fputs(("\n" + c).c_str(), stdout);
        } else {
            std::ifstream in(write_readme);
            std::ostringstream t;
            t << in.rdbuf();
            std::string text = t.str();
            std::size_t from = 0, to = 0;
            if (!block(text, kCurveStart, kCurveEnd, from, to) || !block(text, kTableStart, kTableEnd, from, to)) {
                std::fprintf(stderr, "%s: has no curve or order table markers\n", write_readme.c_str());
                return 1;
            }
            block(text, kCurveStart, kCurveEnd, from, to);
            text.replace(from, to - from, c);
            block(text, kTableStart, kTableEnd, from, to);
            text.replace(from, to - from, table);
            std::ofstream(write_readme) << text;
        }
    }
    return wrong ? 1 : 0;
}
