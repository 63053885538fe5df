// A level in play, as the player sees it: the cost of one simulated frame of the
// gameplay scene, and of turning the scene into the renderer's draw list (our side of
// drawing, without the GPU driver).

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "app/runner.h"
#include "app/scene_drawer.h"
#include "engine/core/log.h"

// Counting replacements of the global allocation functions; new and free always pair.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

namespace {
std::atomic<long> g_allocations{0};
}  // namespace

void* operator new(std::size_t n) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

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
    long before = g_allocations.load();
    long frames = 0;
    for (auto _ : state) {
        runner.step(1.0 / 60);
        ++frames;
    }
    state.counters["allocations_per_frame"] =
        static_cast<double>(g_allocations.load() - before) / static_cast<double>(frames ? frames : 1);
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
    long before = g_allocations.load();
    long frames = 0;
    for (auto _ : state) {
        drawer.fill(runner.world(), list);
        benchmark::DoNotOptimize(list.size());
        ++frames;
    }
    state.counters["allocations_per_fill"] =
        static_cast<double>(g_allocations.load() - before) / static_cast<double>(frames ? frames : 1);
    state.counters["draws"] = static_cast<double>(list.size());
}
BENCHMARK(BM_FillDrawListFromScene);

}  // namespace
}  // namespace qs::app
