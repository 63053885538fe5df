// Opening the gameplay scene: what a player waits for between the level grid (or a
// Retry, or Next) and the level, up to the end of its first frame, when the manager has
// built the level it plays. Only that level is built, so the cost follows its size, not
// how many level slots the scene lists: BM_OpenGamePlayWithSlots opens copies of the
// shipped scene whose level list is cut down or repeated to N slots.
//
//   build/default/bench/qs_bench_app --benchmark_filter=OpenGamePlay --benchmark_repetitions=5

#include <benchmark/benchmark.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/runner.h"
#include "bench/common/gameplay_options.h"
#include "engine/core/log.h"
#include "engine/core/scene_file.h"

namespace qs::app {
namespace {

// Re-opening, as a Retry does: the templates are read once a run, so this is the
// copying and waking of the scene and its one level.
void BM_OpenGamePlay(benchmark::State& state) {
    Log::set_echo(false);
    Runner runner(qs::bench::gameplay_options(static_cast<int>(state.range(0))));
    if (!runner.start()) {
        state.SkipWithError("the gameplay scene did not open");
        return;
    }
    const double slots = static_cast<double>(runner.world().find("Levels")->child_count());
    runner.step(1.0 / 60);
    for (auto _ : state) {
        runner.world().open_scene_now("GamePlay");
        runner.step(1.0 / 60);
    }
    state.counters["objects"] = static_cast<double>(runner.world().object_count());
    state.counters["level_slots"] = slots;
}
// Two of the smallest levels, then the largest ones.
BENCHMARK(BM_OpenGamePlay)->Arg(0)->Arg(1)->Arg(21)->Arg(27)->Unit(benchmark::kMillisecond);

// The first open of a run, from a fresh world: reading the scene, its templates and the
// one level's file as well.
void BM_OpenGamePlayFirstTime(benchmark::State& state) {
    Log::set_echo(false);
    for (auto _ : state) {
        state.PauseTiming();
        Options o = qs::bench::gameplay_options(static_cast<int>(state.range(0)));
        o.scene = "MainMenu";
        auto runner = std::make_unique<Runner>(o);
        if (!runner->start()) {
            state.SkipWithError("the menu did not open");
            return;
        }
        state.ResumeTiming();
        runner->world().open_scene_now("GamePlay");
        runner->step(1.0 / 60);
        state.PauseTiming();
        runner.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_OpenGamePlayFirstTime)->Arg(0)->Arg(27)->Unit(benchmark::kMillisecond)->Iterations(20);

// The shipped scene with its level list made n slots long (its lines repeated in turn).
std::string gameplay_with_slots(int n) {
    std::ifstream in(QS_BENCH_SOURCE_DIR "/content/scenes/GamePlay.scene");
    std::stringstream whole;
    whole << in.rdbuf();
    std::string text = whole.str();
    const std::size_t open = text.find("object Levels {");
    const std::size_t close = text.find("\n}", open);
    std::vector<std::string> slots;
    std::istringstream block(text.substr(open, close - open));
    for (std::string line; std::getline(block, line);)
        if (line.find("instance ") != std::string::npos) slots.push_back(line.substr(0, line.find(" as ")));
    std::string list = "object Levels {\n    build_instances_when_activated = true\n";
    for (int i = 0; i < n; ++i)
        list += slots[static_cast<std::size_t>(i) % slots.size()] + " as \"Level " + std::to_string(i) +
                "\" { active = false }\n";
    return text.substr(0, open) + list + text.substr(close + 1);
}

void BM_OpenGamePlayWithSlots(benchmark::State& state) {
    Log::set_echo(false);
    const int slots = static_cast<int>(state.range(0));
    Runner runner(qs::bench::gameplay_options(5));
    if (!runner.start()) {
        state.SkipWithError("the gameplay scene did not open");
        return;
    }
    const std::string text = gameplay_with_slots(slots);
    runner.world().add_scene({"GamePlaySlots", 90, "", [text](World& w, Scene& s) {
                                  return load_scene_text(w, s, text, "scenes/GamePlay.scene");
                              }});
    runner.world().open_scene_now("GamePlaySlots");
    const double listed = static_cast<double>(runner.world().find("Levels")->child_count());
    runner.step(1.0 / 60);
    for (auto _ : state) {
        runner.world().open_scene_now("GamePlaySlots");
        runner.step(1.0 / 60);
    }
    state.counters["level_slots"] = listed;
}
BENCHMARK(BM_OpenGamePlayWithSlots)->Arg(10)->Arg(50)->Arg(200)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace qs::app
