// Every shipped level played through its solution, headless: the simulation cost of its
// worst frame (physics, game code, navigation, routines; no drawing). The two frames
// that open the level are left out (the first builds and wakes it, the second runs its
// components' first frame, where guards have the navigation mesh built): they are the
// level's loading, reported apart as opening_ms. One benchmark a level, each
// repetition one whole play-through; the time reported is the worst frame's, the
// counters give the median frame and when (scene seconds) the worst one fell. The
// sound bank is warmed first, as the windowed game has it by the time a level is
// played (it synthesises every clip in the background once its first frame is out):
// a headless run by itself would make each clip on its first play, in that frame.
//
//   taskset -c 2 build/default/bench/qs_bench_app --benchmark_filter=LevelWorstFrame
//       --benchmark_repetitions=5 --benchmark_report_aggregates_only=true   (one line)

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "app/runner.h"
#include "bench/common/gameplay_options.h"
#include "engine/audio/audio_source.h"
#include "engine/core/log.h"

namespace qs::app {
namespace {

void play_level(benchmark::State& state, int stage, const std::string& solution) {
    Log::set_echo(false);
    std::vector<double> frames;
    frames.reserve(4096);
    double worst_at = 0, opening_ms = 0;
    for (auto _ : state) {
        Options o = qs::bench::gameplay_options(stage);
        o.script = solution;
        o.seconds = 120;  // a solution that never quits still ends
        Runner runner(o);
        if (!runner.start()) {
            state.SkipWithError("the level did not open");
            return;
        }
        if (AudioSystem* audio = AudioSystem::of(runner.world())) {
            audio->warm_up();
            audio->wait_for_warm_up();
        }
        frames.clear();
        const Scene* scene = &runner.world().active_scene();
        int opening = 2;  // frames left of the level's opening
        double worst = 0;
        opening_ms = 0;
        while (true) {
            const auto t0 = std::chrono::steady_clock::now();
            const bool more = runner.step(1.0 / 60);
            const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
            // A frame that ends in a scene change, and the next scene's first two, open it.
            const bool switched = &runner.world().active_scene() != scene;
            if (opening > 0 || switched) {
                opening_ms += ms;
            } else {
                frames.push_back(ms);
                if (ms > worst) {
                    worst = ms;
                    worst_at = runner.world().scene_time();
                }
            }
            opening = switched ? 2 : std::max(0, opening - 1);
            scene = &runner.world().active_scene();
            if (!more) break;
        }
        state.SetIterationTime(worst / 1000.0);
        runner.finish();
    }
    if (frames.empty()) return;
    std::sort(frames.begin(), frames.end());
    state.counters["median_frame_ms"] = frames[frames.size() / 2];
    state.counters["worst_at_s"] = worst_at;
    state.counters["frames"] = static_cast<double>(frames.size());
    state.counters["opening_ms"] = opening_ms;
}

// One benchmark for each level file that has a solution beside it, whatever slots
// exist: a level added later is measured without touching this file.
[[maybe_unused]] const bool registered = [] {
    namespace fs = std::filesystem;
    std::vector<std::string> stems;
    for (const auto& e : fs::directory_iterator(QS_BENCH_SOURCE_DIR "/content/levels")) {
        const fs::path p = e.path();
        const std::string stem = p.stem().string();
        if (p.extension() != ".level" || stem.size() != 3 || stem[0] != 'L') continue;
        if (!fs::exists(p.parent_path() / (stem + ".solution"))) continue;
        stems.push_back(stem);
    }
    std::sort(stems.begin(), stems.end());
    for (const auto& stem : stems) {
        const int stage = std::stoi(stem.substr(1));
        const std::string solution = QS_BENCH_SOURCE_DIR "/content/levels/" + stem + ".solution";
        benchmark::RegisterBenchmark(("BM_LevelWorstFrame/" + stem).c_str(),
                                     [stage, solution](benchmark::State& s) { play_level(s, stage, solution); })
            ->UseManualTime()
            ->Iterations(1)
            ->Unit(benchmark::kMillisecond);
    }
    return true;
}();

}  // namespace
}  // namespace qs::app
