// What one settings write costs the frame that makes it: the game writes on player
// actions (a coin, a win, a volume slider dragged), each its own committed transaction.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "engine/core/log.h"
#include "platform/sqlite_settings_store.h"

namespace qs::platform {
namespace {

namespace fs = std::filesystem;

void write_bench(benchmark::State& state, bool survive_power_loss) {
    Log::set_echo(false);
    const fs::path dir = fs::temp_directory_path() / ("qs-bench-settings-" + std::to_string(survive_power_loss));
    fs::remove_all(dir);
    SqliteSettingsOptions options;
    options.survive_power_loss = survive_power_loss;
    auto store = SqliteSettingsStore::open(dir, options);
    int i = 0;
    for (auto _ : state) store->set_int("Coins", ++i);
    store.reset();
    fs::remove_all(dir);
}

void BM_SettingsWriteSurvivingPowerLoss(benchmark::State& state) { write_bench(state, true); }
void BM_SettingsWriteSurvivingKill(benchmark::State& state) { write_bench(state, false); }
BENCHMARK(BM_SettingsWriteSurvivingPowerLoss)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_SettingsWriteSurvivingKill)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
}  // namespace qs::platform
