// A level in play, as the player sees it: the cost of one simulated frame of the
// gameplay scene, and of turning the scene into the renderer's draw list (our side of
// drawing, without the GPU driver).

#include <benchmark/benchmark.h>

#include "app/runner.h"
#include "app/scene_drawer.h"
#include "bench/common/count_allocations.h"
#include "engine/core/log.h"

namespace qs::app {
namespace {

Options gameplay(int stage) {
    Options o;
    o.headless = true;
    o.memory_settings = true;
    o.content_dir = QS_BENCH_SOURCE_DIR "/content";
    o.scene = "GamePlay";
    o.stage = stage;
    return o;
}

void BM_GameplayFrame(benchmark::State& state) {
    Log::set_echo(false);
    Runner runner(gameplay(static_cast<int>(state.range(0))));
    if (!runner.start()) {
        state.SkipWithError("the gameplay scene did not open");
        return;
    }
    for (int i = 0; i < 120; ++i) runner.step(1.0 / 60);
    qs::bench::measure_allocations(state, "allocations_per_frame", [&] { runner.step(1.0 / 60); });
    state.counters["objects"] = static_cast<double>(runner.world().object_count());
}
BENCHMARK(BM_GameplayFrame)->Arg(3)->Arg(5)->Arg(26)->Arg(27);

// The heaviest hazard level while its C4 bomb fires: the solution is replayed up to the
// moment the four beams are out (two guards in their line, the glove punching), then
// the next frames are timed. The first quarter second of firing makes the beams'
// objects and drops the two guards hit (a collider added, a removal scheduled): events,
// left out as a placement is; what follows is the steady cost of beams being fired.
void BM_GameplayFrameWhileC4Fires(benchmark::State& state) {
    Log::set_echo(false);
    const int warm = 15, timed = 55;  // of the 78 frames the beams fire
    long allocations = 0, frames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        Options o = gameplay(27);
        o.script = QS_BENCH_SOURCE_DIR "/content/levels/L27.solution";
        Runner runner(o);
        if (!runner.start()) {
            state.SkipWithError("the gameplay scene did not open");
            return;
        }
        while (runner.world().scene_time() < 3.72) runner.step(1.0 / 60);
        for (int i = 0; i < warm; ++i) runner.step(1.0 / 60);
        long before = qs::bench::allocation_count();
        state.ResumeTiming();
        for (int i = 0; i < timed; ++i) runner.step(1.0 / 60);
        state.PauseTiming();
        allocations += qs::bench::allocation_count() - before;
        frames += timed;
        state.ResumeTiming();
    }
    state.counters["allocations_per_frame"] = static_cast<double>(allocations) / static_cast<double>(frames ? frames : 1);
    state.counters["frame"] = benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_GameplayFrameWhileC4Fires)->Iterations(20)->Unit(benchmark::kMillisecond);

void BM_FillDrawListFromScene(benchmark::State& state) {
    Log::set_echo(false);
    Runner runner(gameplay(5));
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
