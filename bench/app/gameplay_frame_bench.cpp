// A level in play, as the player sees it: the cost of one simulated frame of the
// gameplay scene, and of turning the scene into the renderer's draw list (our side of
// drawing, without the GPU driver).

#include <benchmark/benchmark.h>

#include <string>

#include "app/runner.h"
#include "bench/common/gameplay_options.h"
#include "app/scene_drawer.h"
#include "bench/common/count_allocations.h"
#include "engine/core/log.h"

namespace qs::app {
namespace {

void BM_GameplayFrame(benchmark::State& state) {
    Log::set_echo(false);
    Runner runner(qs::bench::gameplay_options(static_cast<int>(state.range(0))));
    if (!runner.start()) {
        state.SkipWithError("the gameplay scene did not open");
        return;
    }
    for (int i = 0; i < 120; ++i) runner.step(1.0 / 60);
    qs::bench::measure_allocations(state, "allocations_per_frame", [&] { runner.step(1.0 / 60); });
    state.counters["objects"] = static_cast<double>(runner.world().object_count());
}
BENCHMARK(BM_GameplayFrame)->Arg(3)->Arg(5)->Arg(19)->Arg(26)->Arg(27);

// A hazard level while its C4 bomb fires: the solution is replayed up to the moment the
// four beams are out, then the next frames are timed. Stage 27: two guards standing in
// the beams' line and a glove punching; stage 19, the heaviest: three guards walking
// and a sleeper in the line, a laser and its sliding shutter. The first half second
// of firing makes the beams' objects and drops the guards hit (a collider added, a
// removal scheduled): events, left out as a placement is; what follows is the steady
// cost of beams being fired.
struct Replay {
    int stage;
    const char* script;
    double from;  ///< scene seconds at which the timed frames begin
    int timed;    ///< frames timed
};

void time_replay(benchmark::State& state, const Replay& r) {
    Log::set_echo(false);
    long allocations = 0, frames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        Options o = qs::bench::gameplay_options(r.stage);
        o.script = std::string(QS_BENCH_SOURCE_DIR "/") + r.script;
        Runner runner(o);
        if (!runner.start()) {
            state.SkipWithError("the gameplay scene did not open");
            return;
        }
        while (runner.world().scene_time() < r.from) runner.step(1.0 / 60);
        long before = qs::bench::allocation_count();
        state.ResumeTiming();
        for (int i = 0; i < r.timed; ++i) runner.step(1.0 / 60);
        state.PauseTiming();
        allocations += qs::bench::allocation_count() - before;
        frames += r.timed;
        state.ResumeTiming();
    }
    state.counters["allocations_per_frame"] = static_cast<double>(allocations) / static_cast<double>(frames ? frames : 1);
    state.counters["frame"] = benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// Half a second into the 78 frames the beams fire, the next 45.
void BM_GameplayFrameWhileC4Fires(benchmark::State& state) {
    const int stage = static_cast<int>(state.range(0));
    const double armed = stage == 27 ? 2.42 : 2.62;  // when the solution's C4 arms
    const std::string script = "content/levels/L" + std::to_string(stage) + ".solution";
    time_replay(state, {stage, script.c_str(), armed + 1.3 + 0.5, 45});
}
BENCHMARK(BM_GameplayFrameWhileC4Fires)->Arg(27)->Arg(19)->Iterations(20)->Unit(benchmark::kMillisecond);

// The heaviest level while a guard chases: the player waits at the mouth of the hall,
// the nearest guard sees them and runs at them (its path planned again every frame)
// while the others walk, the laser casts and the shutter slides. The frames before the
// catch are timed.
void BM_GameplayFrameWhileAGuardChases(benchmark::State& state) {
    time_replay(state, {19, "bench/app/L19-chase.script", 6.5, 60});
}
BENCHMARK(BM_GameplayFrameWhileAGuardChases)->Iterations(20)->Unit(benchmark::kMillisecond);

void BM_FillDrawListFromScene(benchmark::State& state) {
    Log::set_echo(false);
    Runner runner(qs::bench::gameplay_options(5));
    if (!runner.start()) {
        state.SkipWithError("the gameplay scene did not open");
        return;
    }
    for (int i = 0; i < 120; ++i) runner.step(1.0 / 60);
    SceneDrawer drawer;
    render::DrawList list;
    drawer.fill(runner.world(), list);
    qs::bench::measure_allocations(state, "allocations_per_fill", [&] {
        drawer.fill(runner.world(), list);
        benchmark::DoNotOptimize(list.size());
    });
    state.counters["draws"] = static_cast<double>(list.size());
}
BENCHMARK(BM_FillDrawListFromScene);

}  // namespace
}  // namespace qs::app
