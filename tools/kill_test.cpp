// Crash durability, measured: plays a scripted run that writes settings, kills it with
// SIGKILL at a random moment, reopens its data folder and checks that every write the
// trace reported before the kill is stored, that the store opens as it is (nothing
// kept aside as damaged), and that the game starts on it.
//
//   kill-test [--trials N] [--seed N] [--binary PATH] [--content DIR] [--keep]
//   kill-test --each-step [--binary PATH] [--content DIR]
//
// The trace line of a write is written once the write has committed, so "reported"
// means "stored": a lost write is a broken promise, not bad luck.
//
// --each-step plays the economy demo (two claims, a pack, a win, its cards, and the
// next day's claim) and kills it at every step of its settings writes in turn: each
// write call, each statement of each commit and the moment after each commit, which
// random kills almost never hit. After each kill the store must hold a whole number of
// the commits a whole run makes (a split commit is a split economy write), and every
// economy action of a whole run must be one commit: a claim with its coins, bombs and
// record, a purchase with its goods, the first-run mark with its bombs, a win's level
// and selection together.

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/log.h"
#include "platform/sqlite_settings_store.h"

namespace fs = std::filesystem;
using json = nlohmann::json;

namespace {

struct Args {
    int trials = 50;
    unsigned seed = 1;
    std::string binary = QS_KILL_TEST_BINARY;
    std::string content = QS_KILL_TEST_CONTENT;
    bool keep = false;
    bool each_step = false;
};

// Starts the game on dir with args; returns its pid. kill_at > 0: it dies at that step
// of its settings writes.
pid_t spawn(const Args& a, const std::vector<std::string>& args, long kill_at = 0) {
    pid_t pid = fork();
    if (pid != 0) return pid;
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(a.binary.c_str()));
    for (const auto& s : args) argv.push_back(const_cast<char*>(s.c_str()));
    argv.push_back(nullptr);
    // The game's own output would bury the report.
    std::FILE* null = std::fopen("/dev/null", "w");
    if (null) {
        dup2(fileno(null), 1);
        dup2(fileno(null), 2);
    }
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    if (kill_at > 0) setenv("QS_KILL_AT_STORE_STEP", std::to_string(kill_at).c_str(), 1);
    else unsetenv("QS_KILL_AT_STORE_STEP");
    execv(argv[0], argv.data());
    _exit(127);
}

int wait_for(pid_t pid) {
    int status = 0;
    waitpid(pid, &status, 0);
    return status;
}

// One settings write the trace reported: key, value (nullopt: deleted), and the
// number of the multi-key commit it was part of (0: its own commit).
struct Write {
    std::string key;
    std::optional<json> value;
    long tx = 0;
    bool operator==(const Write& o) const { return key == o.key && value == o.value; }
};

// The writes a run reported, from the lines written whole (a line cut by the kill was
// never reported); failed writes are not on disk and say so.
std::vector<Write> reported(const fs::path& trace) {
    std::vector<Write> out;
    std::ifstream in(trace);
    std::string line;
    while (std::getline(in, line)) {
        if (in.eof()) break;  // no newline: cut by the kill
        json j = json::parse(line, nullptr, false);
        if (j.is_discarded() || j.value("kind", "") != "setting" || j.value("failed", false)) continue;
        const long tx = j.value("tx", 0L);
        if (j.value("op", "") == "delete") out.push_back({j.value("key", ""), std::nullopt, tx});
        else if (j.contains("value")) out.push_back({j.value("key", ""), j["value"], tx});
    }
    return out;
}

bool matches(const qs::platform::SettingsStore& store, const std::string& key, const json& want) {
    if (want.is_string()) return store.get_string(key) == want.get<std::string>();
    if (want.is_number_integer()) {
        if (auto i = store.get_int(key)) return *i == want.get<long long>();
        if (auto f = store.get_float(key)) return *f == want.get<double>();
        return false;
    }
    if (want.is_number()) {
        auto f = store.get_float(key);
        return f && std::fabs(*f - want.get<double>()) <= 1e-6 * std::max(1.0, std::fabs(want.get<double>()));
    }
    return false;
}

// A run's writes cut into its commits: the writes of one multi-key commit stand
// together and carry its number.
std::vector<std::vector<Write>> commits_of(const std::vector<Write>& writes) {
    std::vector<std::vector<Write>> out;
    for (const Write& w : writes) {
        if (w.tx != 0 && !out.empty() && out.back().front().tx == w.tx) out.back().push_back(w);
        else out.push_back({w});
    }
    return out;
}

std::optional<long long> as_int(const std::optional<json>& v) {
    if (!v || !v->is_number_integer()) return std::nullopt;
    return v->get<long long>();
}

// The economy actions of a whole run that were not stored as one commit, each named;
// seen collects the kinds of action the run made. before: each key's value ahead of it.
std::vector<std::string> split_actions(const std::vector<std::vector<Write>>& commits,
                                       std::map<std::string, std::optional<json>> before, std::set<std::string>& seen) {
    std::vector<std::string> out;
    for (std::size_t i = 0; i < commits.size(); ++i) {
        std::map<std::string, std::optional<json>> in;
        for (const Write& w : commits[i]) in[w.key] = w.value;
        auto has = [&](const char* k) { return in.count(k) != 0; };
        auto rose = [&](const char* k) {
            auto now = has(k) ? as_int(in[k]) : std::nullopt;
            return now && *now > as_int(before[k]).value_or(0);
        };
        auto fell = [&](const char* k) {
            auto now = has(k) ? as_int(in[k]) : std::nullopt;
            return now && *now < as_int(before[k]).value_or(0);
        };
        const std::string where = "commit " + std::to_string(i + 1) + ": ";
        if ((has("LastRewardTime") || has("LastReward")) &&
            !(has("LastRewardTime") && has("LastReward") && rose("totalGolds")))
            out.push_back(where + "a claim without its coins or its record");
        if (has("FirstTime") && !(rose("totalbomb1_inhand") && rose("c4bombinhand")))
            out.push_back(where + "the first-run mark without its bombs");
        if (fell("totalGolds") && !(rose("totalbomb1_inhand") || rose("c4bombinhand") || has("skin2") || has("skin3")))
            out.push_back(where + "coins spent without the goods");
        if (rose("Level") && !has("CurrentSelectedLevel")) out.push_back(where + "a win's level without its selection");
        if (has("LastReward")) seen.insert("a claim");
        else if (has("FirstTime")) seen.insert("the first-run grant");
        else if (fell("totalGolds")) seen.insert("a purchase");
        else if (rose("Level")) seen.insert("a win");
        else if (rose("totalGolds") || rose("totalbomb1_inhand") || rose("c4bombinhand") || rose("Cash"))
            seen.insert("a card or video reward");
        for (const auto& [k, v] : in) before[k] = v;
    }
    return out;
}

// Each key's value after the first n commits, from what was there before.
std::map<std::string, std::optional<json>> state_after_commits(const std::vector<std::vector<Write>>& commits,
                                                               std::size_t n,
                                                               std::map<std::string, std::optional<json>> from) {
    for (std::size_t i = 0; i < n && i < commits.size(); ++i)
        for (const Write& w : commits[i]) from[w.key] = w.value;
    return from;
}

// The economy demo killed at each store step in turn (see the top of the file).
int each_step(const Args& a, const fs::path& root) {
    const std::string demo = a.content + "/demo/";
    struct Phase {
        const char* script;
        const char* clock;
    };
    // The second phase is the next day's claim, played on what the first left.
    const Phase phases[] = {{"economy.script", "2026-12-22T10:00:00+01:00"},
                            {"economy-next-day.script", "2026-12-24T10:30:00+01:00"}};
    auto args = [&](const fs::path& dir, const Phase& p) {
        return std::vector<std::string>{"--headless", "--content", a.content, "--data-dir", dir.string(),
                                        "--trace", (dir / "trace.jsonl").string(), "--script", demo + p.script,
                                        "--clock", p.clock};
    };
    auto run_whole = [&](const fs::path& dir, const Phase& p) {
        int status = wait_for(spawn(a, args(dir, p)));
        return WIFEXITED(status) && WEXITSTATUS(status) == 0;
    };
    int kills = 0, split = 0, lost = 0, failed_starts = 0, bad_actions = 0;
    std::set<std::string> seen;
    std::map<std::string, std::optional<json>> before;  // the keys ahead of the phase
    const fs::path whole_dir = root / "whole";
    fs::create_directories(whole_dir);
    for (std::size_t phase = 0; phase < std::size(phases); ++phase) {
        const Phase& p = phases[phase];
        fs::remove(whole_dir / "trace.jsonl");
        if (!run_whole(whole_dir, p)) {
            std::fprintf(stderr, "kill-test: %s fails without a kill\n", p.script);
            return 1;
        }
        const auto writes = reported(whole_dir / "trace.jsonl");
        const auto commits = commits_of(writes);
        std::vector<std::string> keys;
        for (const Write& w : writes)
            if (std::find(keys.begin(), keys.end(), w.key) == keys.end()) keys.push_back(w.key);
        for (const auto& k : keys) before.try_emplace(k, std::nullopt);
        for (const auto& s : split_actions(commits, before, seen)) {
            std::printf("%s: %s\n", p.script, s.c_str());
            ++bad_actions;
        }
        std::printf("%s: %zu writes in %zu commits\n", p.script, writes.size(), commits.size());

        for (long step = 1;; ++step) {
            const fs::path dir = root / ("step-" + std::to_string(phase) + "-" + std::to_string(step));
            fs::create_directories(dir);
            // The second phase starts from the first phase's whole run.
            if (phase > 0)
                for (const char* f : {"settings.db", "settings.db-wal", "settings.db-shm"})
                    if (fs::exists(root / "first" / f)) fs::copy_file(root / "first" / f, dir / f);
            int status = wait_for(spawn(a, args(dir, p), step));
            if (!WIFSIGNALED(status)) {
                fs::remove_all(dir);
                break;
            }
            ++kills;
            const auto got = reported(dir / "trace.jsonl");
            const std::size_t k = commits_of(got).size();
            auto only_keys = [&](std::map<std::string, std::optional<json>> m) {
                for (auto it = m.begin(); it != m.end();)
                    it = std::find(keys.begin(), keys.end(), it->first) == keys.end() ? m.erase(it) : std::next(it);
                return m;
            };
            {
                auto store = qs::platform::SqliteSettingsStore::open(dir);
                auto holds = [&](const std::map<std::string, std::optional<json>>& want) {
                    for (const auto& [key, value] : only_keys(want))
                        if (!(value ? matches(*store, key, *value) : !store->has_key(key))) return false;
                    return true;
                };
                if (!holds(state_after_commits(commits, k, before)) && !holds(state_after_commits(commits, k + 1, before))) {
                    // A whole number of commits, but fewer than were reported, is a loss;
                    // anything else is a commit cut in two.
                    bool whole = false;
                    for (std::size_t j = 0; j < k && !whole; ++j) whole = holds(state_after_commits(commits, j, before));
                    if (whole) ++lost;
                    else ++split;
                    std::printf("%s, killed at step %ld: the store holds %s\n", p.script, step,
                                whole ? "fewer commits than were reported" : "part of a commit");
                }
            }
            const std::vector<std::string> start{"--headless", "--content", a.content, "--data-dir", dir.string(),
                                                 "--frames", "30"};
            int s = wait_for(spawn(a, start));
            if (!WIFEXITED(s) || WEXITSTATUS(s) != 0) {
                ++failed_starts;
                std::printf("%s, killed at step %ld: the game did not start again (status %d)\n", p.script, step, s);
            }
            if (!a.keep) fs::remove_all(dir);
        }
        if (phase == 0) {
            fs::create_directories(root / "first");
            for (const char* f : {"settings.db", "settings.db-wal", "settings.db-shm"})
                if (fs::exists(whole_dir / f)) fs::copy_file(whole_dir / f, root / "first" / f);
        }
        before = state_after_commits(commits, commits.size(), before);
    }
    // A demo that no longer reaches an action (a level it cannot win any more) proves
    // nothing about that action.
    for (const char* kind : {"the first-run grant", "a claim", "a purchase", "a win", "a card or video reward"}) {
        if (seen.count(kind)) continue;
        std::printf("the economy demo never made %s: it no longer plays through\n", kind);
        ++bad_actions;
    }
    if (!a.keep) fs::remove_all(root);
    std::printf("kill-test --each-step: %d kills, one at each step of the economy demo's settings writes: "
                "%d split economy writes, %d economy actions not stored as one commit, %d lost, %d failed starts\n",
                kills, split, bad_actions, lost, failed_starts);
    return split == 0 && bad_actions == 0 && lost == 0 && failed_starts == 0 ? 0 : 1;
}

bool parse_args(int argc, char** argv, Args& a) {
    for (int i = 1; i < argc; ++i) {
        std::string s = argv[i];
        auto next = [&]() -> std::string { return i + 1 < argc ? argv[++i] : ""; };
        if (s == "--trials") a.trials = std::stoi(next());
        else if (s == "--seed") a.seed = static_cast<unsigned>(std::stoul(next()));
        else if (s == "--binary") a.binary = next();
        else if (s == "--content") a.content = next();
        else if (s == "--keep") a.keep = true;
        else if (s == "--each-step") a.each_step = true;
        else {
            std::fprintf(stderr, "usage: kill-test [--trials N] [--seed N] [--binary PATH] [--content DIR] [--keep] [--each-step]\n");
            return false;
        }
    }
    return a.trials > 0;
}

}  // namespace

int main(int argc, char** argv) {
    Args a;
    try {
        if (!parse_args(argc, argv, a)) return 2;
    } catch (const std::exception&) {
        std::fprintf(stderr, "kill-test: numbers expected\n");
        return 2;
    }
    qs::Log::set_echo(false);
    const fs::path root = fs::temp_directory_path() / ("qs-kill-test-" + std::to_string(getpid()));
    fs::create_directories(root);
    // A copy, so a rebuild during a long run cannot take the program away mid-way.
    std::error_code copy_error;
    fs::copy_file(a.binary, root / "quietstep", copy_error);
    if (copy_error) {
        std::fprintf(stderr, "kill-test: cannot copy %s (%s)\n", a.binary.c_str(), copy_error.message().c_str());
        return 2;
    }
    a.binary = (root / "quietstep").string();
    if (a.each_step) return each_step(a, root);
    const std::string script = a.content + "/demo/full-loop.script";
    auto run_args = [&](const fs::path& dir) {
        return std::vector<std::string>{"--headless", "--content", a.content, "--data-dir", dir.string(),
                                        "--trace", (dir / "trace.jsonl").string(), "--script", script,
                                        // One clock for every run, so they all write the same.
                                        "--clock", "2026-12-24T10:00:00"};
    };

    // How long a whole run takes here, so the kills fall across all of it.
    fs::create_directories(root / "timing");
    const auto t0 = std::chrono::steady_clock::now();
    int status = wait_for(spawn(a, run_args(root / "timing")));
    const double whole = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::fprintf(stderr, "kill-test: the scripted run fails without a kill (status %d)\n", status);
        return 1;
    }
    const std::vector<Write> whole_writes = reported(root / "timing" / "trace.jsonl");
    const auto whole_commits = commits_of(whole_writes);

    std::mt19937 rng(a.seed);
    std::uniform_real_distribution<double> when(0.0, whole * 1.1);
    int lost = 0, unopenable = 0, failed_starts = 0, checked_writes = 0, killed = 0;
    for (int t = 0; t < a.trials; ++t) {
        const fs::path dir = root / ("trial-" + std::to_string(t));
        fs::create_directories(dir);
        pid_t pid = spawn(a, run_args(dir));
        std::this_thread::sleep_for(std::chrono::duration<double>(when(rng)));
        if (kill(pid, SIGKILL) == 0) ++killed;
        wait_for(pid);

        // The run is deterministic, so what it reported is the start of what a whole run
        // writes. The kill may fall between a commit and its trace lines: the store then
        // holds the next commit too, and that is not a loss.
        const auto got = reported(dir / "trace.jsonl");
        const std::size_t k = got.size();
        if (k > whole_writes.size() || !std::equal(got.begin(), got.end(), whole_writes.begin())) {
            std::printf("trial %d: the run reported other writes than a whole run makes\n", t);
            ++lost;
        }
        {
            auto store = qs::platform::SqliteSettingsStore::open(dir);
            bool aside = false;
            for (const auto& e : fs::directory_iterator(dir))
                aside |= e.path().filename().string().find(".corrupt-") != std::string::npos;
            if (!store->on_disk() || !store->writable() || aside) {
                ++unopenable;
                std::printf("trial %d: the store did not open as it was\n", t);
            }
            auto holds = [&](const std::map<std::string, std::optional<json>>& want) {
                for (const auto& [key, value] : want)
                    if (!(value ? matches(*store, key, *value) : !store->has_key(key))) return key;
                return std::string();
            };
            checked_writes += static_cast<int>(k);
            const std::size_t kc = commits_of(got).size();
            const std::string missing = holds(state_after_commits(whole_commits, kc, {}));
            if (!missing.empty() && (kc >= whole_commits.size() || !holds(state_after_commits(whole_commits, kc + 1, {})).empty())) {
                ++lost;
                std::printf("trial %d: \"%s\" is not stored as the trace reported it\n", t, missing.c_str());
            }
        }
        // The game starts on what the kill left.
        const std::vector<std::string> start{"--headless", "--content", a.content, "--data-dir", dir.string(),
                                             "--frames", "30"};
        int s = wait_for(spawn(a, start));
        if (!WIFEXITED(s) || WEXITSTATUS(s) != 0) {
            ++failed_starts;
            std::printf("trial %d: the game did not start again (status %d)\n", t, s);
        }
        if (!a.keep) fs::remove_all(dir);
    }
    if (!a.keep) fs::remove_all(root);
    std::printf("kill-test: %d trials (%d killed mid-run, a whole run takes %.2f s): %d reported writes checked, "
                "%d lost, %d stores that did not open as they were, %d failed starts\n",
                a.trials, killed, whole, checked_writes, lost, unopenable, failed_starts);
    return lost == 0 && unopenable == 0 && failed_starts == 0 ? 0 : 1;
}
