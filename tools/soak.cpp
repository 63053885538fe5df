// Soak: plays stage after stage in one run of the game and one data dir, as a player who
// sits through a couple of hundred of them would, and says what the sanitizers found and
// how the resident memory went.
//
//   build/asan/tools/soak --stages 200 [--seed N] [--first STAGE] [--wander SHARE] [--keep DIR] [--trace FILE]
//
// Each stage's level is played by its solution (content/levels/LNN.solution; the level
// a stage plays is read from the gameplay scene's list, so stand-ins and drawn stages
// find theirs). Before some stages (a seeded draw, SHARE of them) the player first
// wanders at random for a few seconds (sticks, bombs, pauses), then retries. The run is
// a child process of the tool, with the sanitizers' reports written to the data dir;
// the tool reads them once the child has ended, leak report included. The resident size
// is read after each stage. It exits non-zero on any sanitizer report, on a child that
// did not finish, or when no stage was won.

#include <fcntl.h>
#include <malloc.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "app/runner.h"
#include "engine/core/log.h"
#include "engine/ui/widgets.h"
#include "game/flow/SceneLoaderScript.h"
#include "game/level/GameManager.h"
#include "platform/fake_ads.h"

extern char** environ;

namespace fs = std::filesystem;

namespace {

struct Args {
    int stages = 200;
    int first = 0;
    std::uint64_t seed = 1;
    double wander = 0.25;  ///< share of stages that begin with a random wander
    std::string keep;      ///< data dir to use and keep; empty: a fresh one, removed after
    std::string trace;     ///< the run's event trace, for a stage that went wrong
    bool child = false;
};

const char* const kUsage =
    "usage: soak [--stages N] [--first STAGE] [--seed N] [--wander SHARE] [--keep DIR] [--trace FILE]\n"
    "  plays N stages (default 200) from STAGE (default 0) in one run and one data dir, from\n"
    "  their solutions and seeded random input; reports sanitizer reports, leaks and RSS\n";

bool parse(int argc, char** argv, Args& a) {
    for (int i = 1; i < argc; ++i) {
        std::string k = argv[i];
        auto value = [&](auto& out) {
            if (i + 1 >= argc) return false;
            std::istringstream in(argv[++i]);
            return static_cast<bool>(in >> out) && in.eof();
        };
        bool ok = true;
        if (k == "--stages") ok = value(a.stages) && a.stages > 0 && a.stages <= 1000;
        else if (k == "--first") ok = value(a.first) && a.first >= 0 && a.first < 1000;
        else if (k == "--seed") ok = value(a.seed);
        else if (k == "--wander") ok = value(a.wander) && a.wander >= 0 && a.wander <= 1;
        else if (k == "--keep") ok = value(a.keep);
        else if (k == "--trace") ok = value(a.trace);
        else if (k == "--child") a.child = true;
        else ok = false;
        if (!ok) {
            std::fprintf(stderr, "soak: bad argument '%s'\n%s", k.c_str(), kUsage);
            return false;
        }
    }
    return true;
}

// What the heap holds live: ASan's count under the sanitizers, glibc's otherwise. Unlike
// the resident size it does not follow the allocator's caches and quarantine, so a slope
// in it is the game holding more.
extern "C" std::size_t __sanitizer_get_current_allocated_bytes() __attribute__((weak));

long heap_kb() {
    if (__sanitizer_get_current_allocated_bytes) return static_cast<long>(__sanitizer_get_current_allocated_bytes() / 1024);
    return static_cast<long>(mallinfo2().uordblks / 1024);
}

long resident_kb() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

// ---------------------------------------------------------------- the child: the run

// Level slot ("Level 16") to the file it copies ("L04"), from the gameplay scene.
std::map<int, std::string> level_files(const std::string& content) {
    std::map<int, std::string> out;
    std::ifstream in(content + "/scenes/GamePlay.scene");
    const std::regex line(R"re(instance\s+"levels/(L\d+)\.level"\s+as\s+"Level (\d+)")re");
    std::string text;
    std::smatch m;
    while (std::getline(in, text))
        if (std::regex_search(text, m, line)) out[std::stoi(m[2])] = m[1];
    return out;
}

qs::app::Script solution(const std::string& content, const std::string& stem) {
    std::vector<std::string> errors;
    auto script = qs::app::load_script(content + "/levels/" + stem + ".solution", errors);
    for (const auto& e : errors) std::fprintf(stderr, "soak: %s\n", e.c_str());
    if (!script) return {};
    // The run goes on past each level: its Next opens the following stage.
    std::erase_if(script->commands, [](const qs::app::ScriptCommand& c) { return c.verb == "quit"; });
    return *script;
}

// A few seconds of a player trying things: sticks every which way at either pace, the
// bomb keys, a pause and a resume; then Retry, from the pause panel or the game-over one.
qs::app::Script wander(std::mt19937_64& rng) {
    qs::app::Script s;
    std::uniform_real_distribution<float> unit(-1, 1);
    std::uniform_real_distribution<double> gap(0.2, 0.9);
    std::uniform_int_distribution<int> pick(0, 9);
    const double end = 2 + 6 * std::uniform_real_distribution<double>(0, 1)(rng);
    int line = 0;
    auto add = [&](double t, const char* verb, std::string text = {}, float x = 0, float z = 0) {
        qs::app::ScriptCommand c;
        c.time = t;
        c.line = ++line;
        c.verb = verb;
        c.text = std::move(text);
        c.x = x;
        c.z = z;
        s.commands.push_back(std::move(c));
    };
    for (double t = 1.1; t < end; t += gap(rng)) {
        int what = pick(rng);
        if (what < 7) add(t, "stick", {}, unit(rng), unit(rng));
        else if (what == 7) add(t, "key", "B");
        else if (what == 8) add(t, "key", "C");
        else {
            add(t, "key", "Escape");
            add(t + 0.1, "key", "Escape");
        }
    }
    add(end, "stick");
    add(end + 0.1, "key", "Escape");
    add(end + 0.3, "click", "Retry");
    return s;
}

double last_time(const qs::app::Script& s) { return s.commands.empty() ? 0 : s.commands.back().time; }

int run_child(const Args& a, const std::string& data_dir) {
    qs::app::Options o;
    o.headless = true;
    o.data_dir = data_dir;
    o.seed = a.seed;
    o.scene = "GamePlay";
    o.stage = a.first;
    o.trace = a.trace;
    qs::app::Runner runner(o);
    if (!runner.start()) return 3;
    const std::string content = qs::app::find_content_dir(o);
    const auto files = level_files(content);
    qs::World& world = runner.world();
    double opened_at = world.unscaled_time();
    bool opened = true;
    world.on_scene_opened = [&](qs::Scene&) {
        opened = true;
        opened_at = world.unscaled_time();
    };

    std::mt19937_64 rng(a.seed);
    std::bernoulli_distribution wanders(a.wander);
    constexpr double kDt = 1.0 / 60.0;
    int played = 0, wandered_stage = -1;
    // The stage in play and how it goes.
    int stage = a.first, level = -1;
    std::string stem;
    bool wandering = false, won = false, identify = false;
    long frames = 0;
    double deadline = 0, script_end = 0;
    auto report = [&](const char* result) {
        std::printf("stage %d level %s wander %s result %s frames %ld rss_kb %ld heap_kb %ld\n", stage, stem.c_str(),
                    wandered_stage == stage ? "yes" : "no", result, frames, resident_kb(), heap_kb());
        std::fflush(stdout);
        ++played;
    };
    auto reopen = [&](int s) {
        // As a won stage would leave it: a later stage draws its own level rather than
        // retrying the one just lost.
        if (s != stage) runner.settings().set_int("RetryLevelCheck", 0);
        runner.settings().set_int("AutoPlayLevels", 0);
        runner.settings().set_int("CurrentSelectedLevel", s);
        world.load_scene("GamePlay");
    };

    while (played < a.stages) {
        if (opened) {
            opened = false;
            if (world.active_scene().name() != "GamePlay") {
                std::printf("left for %s\n", world.active_scene().name().c_str());
                break;
            }
            // A stage ends where the next one opens; a wander ends in a retry.
            if (level >= 0 && !wandering) report(won ? "won" : "lost");
            if (played >= a.stages) break;
            identify = true;
            // Bombs bought between stages, before the manager counts them at its start:
            // solutions that bomb need them, and wanders spend them.
            for (const char* key : {"totalbomb1_inhand", "c4bombinhand"})
                if (runner.settings().get_int(key).value_or(0) < 3) runner.settings().set_int(key, 3);
        }
        if (!runner.step(kDt)) {
            std::printf("run ended\n");
            break;
        }
        ++frames;
        auto* gm = world.find_component<qs::game::GameManager>();
        if (identify && gm) {
            // The manager has chosen the stage and its level in its first frame.
            identify = false;
            const bool retry = wandering && gm->CurrentStage == stage;
            stage = gm->CurrentStage;
            level = gm->CurrentLev;
            auto f = files.find(level);
            stem = f == files.end() ? "?" : f->second;
            if (!retry) frames = 1;
            won = false;
            wandering = !retry && wanders(rng);
            qs::app::Script script = wandering ? wander(rng) : solution(content, stem);
            if (wandering) wandered_stage = stage;
            script_end = opened_at + last_time(script);
            deadline = script_end + 20;
            runner.play_script(std::move(script), opened_at);
        }
        if (gm && gm->LevelCompleteDialogue && gm->LevelCompleteDialogue->active_in_hierarchy()) {
            won = true;
            // A solution that ends on the panel: go on as a player would, with the
            // confirm key (it turns the magic cards until Next lets one on).
            if (!wandering && world.unscaled_time() > script_end + 0.5 && frames % 30 == 0 &&
                !qs::game::SceneLoaderScript::any_loading(world))
                runner.press_key("Enter");
        }
        if (world.unscaled_time() > deadline && !opened && !identify) {
            // Nothing opened the next stage (a lost level, or a wander that found the
            // exit): open it as the level grid would.
            if (wandering) {
                reopen(stage);  // still wandering: the stage opens again as a retry
            } else {
                report(won ? "won-stuck" : "lost");
                level = -1;
                // A player who cannot win skips the stage by the game-over panel's
                // video, which keeps the progress as the game keeps it.
                if (qs::Button* skip = qs::find_button(world, "SkipLevel"); skip && runner.fake_ads()) {
                    skip->click();
                    runner.fake_ads()->complete();
                } else {
                    reopen(stage + 1);
                }
            }
            deadline = world.unscaled_time() + 30;
        }
    }
    runner.finish();
    std::printf("done %d\n", played);
    return 0;
}

// ---------------------------------------------------------------- the parent: the report

struct StageLine {
    int stage = 0;
    std::string level, wander, result;
    long frames = 0, rss_kb = 0, heap_kb = 0;
};

// Least-squares slope of a size (RSS or heap) over the stage's index.
double slope(const std::vector<StageLine>& s, std::size_t from, long StageLine::*size) {
    double n = 0, sx = 0, sy = 0, sxx = 0, sxy = 0;
    for (std::size_t i = from; i < s.size(); ++i) {
        double x = static_cast<double>(i), y = static_cast<double>(s[i].*size);
        n += 1;
        sx += x;
        sy += y;
        sxx += x * x;
        sxy += x * y;
    }
    double d = n * sxx - sx * sx;
    return n < 2 || d == 0 ? 0 : (n * sxy - sx * sy) / d;
}

double mean(const std::vector<StageLine>& s, std::size_t from, std::size_t to, long StageLine::*size) {
    double sum = 0;
    to = std::min(to, s.size());
    for (std::size_t i = from; i < to; ++i) sum += static_cast<double>(s[i].*size);
    return to > from ? sum / static_cast<double>(to - from) : 0;
}

int run_parent(const Args& a, const char* self) {
    fs::path dir = a.keep;
    if (dir.empty()) {
        char tmpl[] = "/tmp/qs-soak-XXXXXX";
        if (!mkdtemp(tmpl)) {
            std::perror("soak: mkdtemp");
            return 2;
        }
        dir = tmpl;
    }
    fs::create_directories(dir);
    const fs::path reports = dir / "sanitizer";
    // Leaks and errors go to files the tool reads afterwards; the quarantine is kept
    // small so that the resident size follows what the game holds, not what ASan holds.
    std::string asan = "ASAN_OPTIONS=detect_leaks=1:quarantine_size_mb=16:log_path=" + reports.string();
    std::string ubsan = "UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1:log_path=" + reports.string();
    std::vector<std::string> env_text{asan, ubsan, "SDL_AUDIODRIVER=dummy", "SDL_VIDEODRIVER=dummy"};
    for (char** e = environ; *e; ++e) {
        std::string_view kv(*e);
        if (!kv.starts_with("ASAN_OPTIONS=") && !kv.starts_with("UBSAN_OPTIONS=") && !kv.starts_with("SDL_AUDIODRIVER=") &&
            !kv.starts_with("SDL_VIDEODRIVER="))
            env_text.emplace_back(kv);
    }
    std::vector<char*> env;
    for (auto& e : env_text) env.push_back(e.data());
    env.push_back(nullptr);
    std::vector<std::string> arg_text{self, "--child", "--stages", std::to_string(a.stages), "--first", std::to_string(a.first),
                                      "--seed", std::to_string(a.seed), "--wander", std::to_string(a.wander), "--keep", dir.string()};
    if (!a.trace.empty()) arg_text.insert(arg_text.end(), {"--trace", a.trace});
    std::vector<char*> args;
    for (auto& s : arg_text) args.push_back(s.data());
    args.push_back(nullptr);

    int out[2];
    if (pipe(out) != 0) return 2;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    // The game's own log lines, for a run that went wrong.
    const std::string log = (dir / "run.log").string();
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    pid_t pid = 0;
    if (posix_spawn(&pid, "/proc/self/exe", &actions, nullptr, args.data(), env.data()) != 0) {
        std::perror("soak: spawn");
        return 2;
    }
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);

    std::vector<StageLine> stages;
    bool done = false;
    FILE* in = fdopen(out[0], "r");
    char buf[512];
    while (std::fgets(buf, sizeof buf, in)) {
        std::istringstream words(buf);
        std::string first, k;
        words >> first;
        if (first == "stage") {
            StageLine s;
            words >> s.stage >> k >> s.level >> k >> s.wander >> k >> s.result >> k >> s.frames >> k >> s.rss_kb >> k >> s.heap_kb;
            stages.push_back(s);
            std::printf("  stage %3d  %-4s %s  %-9s %6ld frames  RSS %7ld KB  heap %7ld KB\n", s.stage, s.level.c_str(),
                        s.wander == "yes" ? "wander+solution" : "solution       ", s.result.c_str(), s.frames, s.rss_kb, s.heap_kb);
            std::fflush(stdout);
        } else if (first == "done") {
            done = true;
        } else {
            std::printf("  %s", buf);
        }
    }
    std::fclose(in);
    int status = 0;
    waitpid(pid, &status, 0);

    // Every report file the sanitizers wrote, leaks among them.
    int sanitizer_reports = 0, leak_reports = 0;
    std::vector<std::string> firsts;
    if (fs::exists(dir))
        for (const auto& e : fs::directory_iterator(dir)) {
            if (e.path().filename().string().rfind("sanitizer", 0) != 0) continue;
            std::ifstream f(e.path());
            std::string line;
            while (std::getline(f, line)) {
                bool leak = line.find("LeakSanitizer") != std::string::npos;
                bool error = leak || line.find("ERROR: AddressSanitizer") != std::string::npos ||
                             line.find("runtime error:") != std::string::npos;
                if (!error) continue;
                ++sanitizer_reports;
                leak_reports += leak;
                if (firsts.size() < 5) firsts.push_back(e.path().string() + ": " + line);
            }
        }

    int won = 0, wandered = 0;
    for (const auto& s : stages) {
        won += s.result == "won";
        wandered += s.wander == "yes";
    }
    const std::size_t warm = std::min<std::size_t>(10, stages.size() / 4);
    std::printf("\nsoak: %zu stages played (%d won, %d with a random wander first), seed %llu\n", stages.size(), won,
                wandered, static_cast<unsigned long long>(a.seed));
    std::printf("soak: child %s\n", WIFEXITED(status) ? ("exited " + std::to_string(WEXITSTATUS(status))).c_str()
                                                      : ("killed by signal " + std::to_string(WTERMSIG(status))).c_str());
    std::printf("soak: sanitizer reports %d (leak reports %d)\n", sanitizer_reports, leak_reports);
    for (const auto& f : firsts) std::printf("  %s\n", f.c_str());
    if (!stages.empty()) {
        // The first stages load each level's templates and meshes once; a leak shows as a
        // slope that stays when every level has been seen, so the second half says more.
        const std::size_t n = std::max<std::size_t>(warm, 1);
        for (auto [name, size] : {std::pair{"RSS", &StageLine::rss_kb}, std::pair{"heap", &StageLine::heap_kb}})
            std::printf("soak: %s first %zu stages %.0f KB, last %zu %.0f KB; slope %.1f KB/stage after %zu stages, "
                        "%.1f KB/stage over the second half\n",
                        name, n, mean(stages, 0, n, size), n, mean(stages, stages.size() - n, stages.size(), size),
                        slope(stages, warm, size), warm, slope(stages, stages.size() / 2, size));
    }
    const bool ok = done && WIFEXITED(status) && WEXITSTATUS(status) == 0 && sanitizer_reports == 0 && won > 0;
    const bool remove = a.keep.empty() && ok;
    std::printf("soak: data dir %s%s\n", dir.string().c_str(), remove ? " (removed)" : " (kept: run.log, sanitizer.*)");
    if (remove) fs::remove_all(dir);
    return ok ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    Args a;
    if (!parse(argc, argv, a)) return 2;
    if (a.child) {
        qs::Log::set_echo(false);
        return run_child(a, a.keep);
    }
    return run_parent(a, argv[0]);
}
