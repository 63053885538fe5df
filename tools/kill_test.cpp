// Crash durability, measured: plays a scripted run that writes settings, kills it with
// SIGKILL at a random moment, reopens its data folder and checks that every write the
// trace reported before the kill is stored, that the store opens as it is (nothing
// kept aside as damaged), and that the game starts on it.
//
//   kill-test [--trials N] [--seed N] [--binary PATH] [--content DIR] [--keep]
//
// The trace line of a write is written once the write has committed, so "reported"
// means "stored": a lost write is a broken promise, not bad luck.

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
};

// Starts the game on dir with args; returns its pid.
pid_t spawn(const Args& a, const std::vector<std::string>& args) {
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
    execv(argv[0], argv.data());
    _exit(127);
}

int wait_for(pid_t pid) {
    int status = 0;
    waitpid(pid, &status, 0);
    return status;
}

// One settings write the trace reported: key, value (nullopt: deleted).
struct Write {
    std::string key;
    std::optional<json> value;
    bool operator==(const Write&) const = default;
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
        if (j.value("op", "") == "delete") out.push_back({j.value("key", ""), std::nullopt});
        else if (j.contains("value")) out.push_back({j.value("key", ""), j["value"]});
    }
    return out;
}

// The value of each key after the first n writes.
std::map<std::string, std::optional<json>> state_after(const std::vector<Write>& writes, std::size_t n) {
    std::map<std::string, std::optional<json>> out;
    for (std::size_t i = 0; i < n && i < writes.size(); ++i) out[writes[i].key] = writes[i].value;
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

bool parse_args(int argc, char** argv, Args& a) {
    for (int i = 1; i < argc; ++i) {
        std::string s = argv[i];
        auto next = [&]() -> std::string { return i + 1 < argc ? argv[++i] : ""; };
        if (s == "--trials") a.trials = std::stoi(next());
        else if (s == "--seed") a.seed = static_cast<unsigned>(std::stoul(next()));
        else if (s == "--binary") a.binary = next();
        else if (s == "--content") a.content = next();
        else if (s == "--keep") a.keep = true;
        else {
            std::fprintf(stderr, "usage: kill-test [--trials N] [--seed N] [--binary PATH] [--content DIR] [--keep]\n");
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
        // writes. The kill may fall between a commit and its trace line: the store then
        // holds the next write too, and that is not a loss.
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
            const std::string missing = holds(state_after(whole_writes, k));
            if (!missing.empty() && (k >= whole_writes.size() || !holds(state_after(whole_writes, k + 1)).empty())) {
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
