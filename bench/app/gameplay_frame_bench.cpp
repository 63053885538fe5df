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
BENCHMARK(BM_GameplayFrame)->Arg(3)->Arg(5);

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
