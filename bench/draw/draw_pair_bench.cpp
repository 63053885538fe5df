// The drawn frame of the heaviest levels against the cheapest frame a window can show:
// a level played through its solution in one window, and a second window of the same
// size that is only cleared and swapped, their frames interleaved one for one so that
// both see the same machine. The ratio of the two is what the level costs to draw over
// the floor the driver and the window system set; on a shared machine read ratios, not
// milliseconds. The level runs at its auto quality, as a player's would.
//
//   xvfb-run -s "-screen 0 2400x2400x24" taskset -c 0,1 build/default/bench/qs_bench_draw
//   ... --benchmark_filter='DrawPair/34/1080/2340'

#include <benchmark/benchmark.h>

#include <SDL.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "app/front_end.h"
#include "app/runner.h"
#include "engine/core/log.h"
#include "engine/render/gl_context.h"

namespace qs::app {
namespace {

using Clock = std::chrono::steady_clock;

constexpr int kWarm = 120;  ///< frames before the timed ones: the governor's first choices
constexpr double kBudgetMs = 1000.0 / 60;

double ms_since(Clock::time_point t) { return std::chrono::duration<double, std::milli>(Clock::now() - t).count(); }

// CPU time of every thread of the process (the driver's rasteriser threads too), which a
// busy machine stretches far less than the wall clock. [Unit: ms]
double process_cpu_ms() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    auto ms = [](const timeval& t) { return 1000.0 * static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1000; };
    return ms(u.ru_utime) + ms(u.ru_stime);
}

double median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::nth_element(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(v.size() / 2), v.end());
    return v[v.size() / 2];
}

void BM_DrawPair(benchmark::State& state) {
    Log::set_echo(false);
    const int stage = static_cast<int>(state.range(0));
    const int width = static_cast<int>(state.range(1)), height = static_cast<int>(state.range(2));
    double load = 0;
    getloadavg(&load, 1);

    Options o;
    o.memory_settings = true;
    o.content_dir = QS_BENCH_SOURCE_DIR "/content";
    o.window_width = width;
    o.window_height = height;
    o.fixed_dt = 1.0 / 60;
    o.scene = "GamePlay";
    if (const char* q = std::getenv("QS_BENCH_QUALITY")) o.quality = q;
    o.stage = stage;
    char name[64];
    std::snprintf(name, sizeof name, "/levels/L%02d.solution", stage);
    o.script = o.content_dir + name;
    Runner runner(o);
    if (!runner.start()) {
        state.SkipWithError("the gameplay scene did not open");
        return;
    }
    FrontEnd window(runner, false);
    std::string error;
    if (!window.open(error)) {
        state.SkipWithError(("no window (run under xvfb-run): " + error).c_str());
        return;
    }
    render::ContextDesc floor_desc;
    floor_desc.title = "floor";
    floor_desc.width = width;
    floor_desc.height = height;
    floor_desc.resizable = false;
    std::unique_ptr<render::GlContext> floor = render::GlContext::create(floor_desc, &error);
    if (!floor) {
        state.SkipWithError(("no floor window: " + error).c_str());
        return;
    }

    std::vector<double> level_ms, floor_ms;
    double level_cpu_ms = 0, draw_calls = 0;
    bool more = true;
    auto level_frame = [&] {
        window.restart_interval();
        const auto t = Clock::now();
        window.poll();
        more = runner.step(1.0 / 60) && more;
        window.draw(1.0f / 60);
        return ms_since(t);
    };
    auto floor_frame = [&] {
        const auto t = Clock::now();
        floor->clear_and_swap(0.12f, 0.13f, 0.16f);
        return ms_since(t);
    };
    for (int f = 0; f < kWarm && more; ++f) {
        level_frame();
        floor_frame();
    }
    for (auto _ : state) {
        const double cpu = process_cpu_ms();
        const double level = level_frame();
        level_cpu_ms += process_cpu_ms() - cpu;
        if (const render::RenderStats* stats = window.render_stats()) draw_calls += stats->gpu_draw_calls;
        const double clear = floor_frame();
        state.SetIterationTime(level / 1000);
        level_ms.push_back(level);
        floor_ms.push_back(clear);
        if (!more) {
            state.SkipWithError("the solution ended before the timed frames did");
            break;
        }
    }
    const double level_median = median(level_ms), floor_median = median(floor_ms);
    const auto under = std::count_if(level_ms.begin(), level_ms.end(), [](double t) { return t <= kBudgetMs; });
    state.counters["level_ms"] = level_median;
    state.counters["floor_ms"] = floor_median;
    state.counters["ratio"] = floor_median > 0 ? level_median / floor_median : 0;
    state.counters["under_16_7_pct"] = level_ms.empty() ? 0 : 100.0 * static_cast<double>(under) / static_cast<double>(level_ms.size());
    state.counters["cpu_ms"] = level_ms.empty() ? 0 : level_cpu_ms / static_cast<double>(level_ms.size());
    state.counters["draws"] = level_ms.empty() ? 0 : draw_calls / static_cast<double>(level_ms.size());
    state.counters["load"] = load;
    state.SetLabel(window.quality());
}

void sizes(benchmark::internal::Benchmark* b) {
    for (int stage : {34, 41, 48}) {
        b->Args({stage, 1280, 720});
        b->Args({stage, 1080, 2340});
    }
}
BENCHMARK(BM_DrawPair)->Apply(sizes)->Iterations(600)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace qs::app
