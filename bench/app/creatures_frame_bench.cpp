// The heaviest creature level in play: the simulated frame of stage 49 while both dead
// chase the player, both dragons breathe and launch fireballs and the tornado sweeps its
// shaft. Frames in which something is made (a fireball launched, its impact effect) are
// counted apart from the steady ones, which must not touch the heap.

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "app/runner.h"
// The replacements of the allocation functions live in gameplay_frame_bench.cpp.
#define QS_ALLOCATION_COUNTER_ONLY
#include "bench/common/count_allocations.h"
#include "bench/common/gameplay_options.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "game/hazards/DragonRig.h"
#include "game/hazards/EnemyAI.h"

namespace qs::app {
namespace {

constexpr double kFrom = 9.0;  ///< scene seconds: the dead are up and coming
constexpr int kTimed = 600;    ///< ten seconds of frames, before they can reach the player

void BM_CreaturesFrame(benchmark::State& state) {
    Log::set_echo(false);
    long steady_frames = 0, steady_allocations = 0, making_frames = 0, making_allocations = 0, frames = 0;
    int chasing = 0;
    std::size_t dragons = 0;
    for (auto _ : state) {
        state.PauseTiming();
        Options o = qs::bench::gameplay_options(49);
        o.script = QS_BENCH_SOURCE_DIR "/bench/app/L49-creatures.script";
        Runner runner(o);
        if (!runner.start()) {
            state.SkipWithError("the gameplay scene did not open");
            return;
        }
        // Stages from 49 on draw their level; the retry mark plays the last one.
        runner.settings().set_int("RetryLevelCheck", 1);
        runner.settings().set_int("RetryLevel", 49);
        while (runner.world().scene_time() < kFrom) runner.step(1.0 / 60);
        std::vector<game::EnemyAI*> dead;
        runner.world().find_components<game::EnemyAI>(dead);
        chasing = 0;
        for (auto* z : dead) chasing += z->IsPlayerFollowing;
        std::vector<game::DragonRig*> rigs;
        runner.world().find_components<game::DragonRig>(rigs);
        dragons = rigs.size();
        state.ResumeTiming();
        for (int i = 0; i < kTimed; ++i) {
            const std::size_t objects = runner.world().object_count();
            const long before = qs::bench::allocation_count();
            runner.step(1.0 / 60);
            const long used = qs::bench::allocation_count() - before;
            if (runner.world().object_count() > objects) {
                ++making_frames;
                making_allocations += used;
            } else {
                ++steady_frames;
                steady_allocations += used;
            }
        }
        frames += kTimed;
    }
    state.counters["frame"] = benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["allocations_per_steady_frame"] =
        static_cast<double>(steady_allocations) / static_cast<double>(steady_frames ? steady_frames : 1);
    state.counters["frames_making_objects"] = static_cast<double>(making_frames) / static_cast<double>(state.iterations());
    state.counters["allocations_per_making_frame"] =
        static_cast<double>(making_allocations) / static_cast<double>(making_frames ? making_frames : 1);
    state.counters["chasing"] = chasing;
    state.counters["dragons"] = static_cast<double>(dragons);
}
BENCHMARK(BM_CreaturesFrame)->Iterations(5)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace qs::app
