// frame-time: the windowed game's frame time where it runs (a real window: an X
// display, or xvfb-run), for the main menu, the level grid or a level played through
// its solution. Each frame is simulated at a fixed 1/60 s, drawn and presented; the
// time reported is the wall time from one presented frame to the next, the pace the
// player sees. It prints the median with its spread and how many frames missed 60 fps.
// On a shared machine the wall time counts other people's work too, so it also prints
// the CPU time the game (every thread of it, software GL's included) spent per frame,
// and the main thread's: on two cores of its own a frame takes about the larger of the
// main thread's time and half the whole.
//
//   xvfb-run -s "-screen 0 1280x720x24" taskset -c 0,1 build/default/tools/frame-time --what grid
//   ... --what level --stage 27 [--quality auto|lowest|low|medium|high] [--frames 600] [--runs 5]

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

#include "app/front_end.h"
#include "app/runner.h"
#include "engine/core/log.h"
#include "engine/ui/widgets.h"

namespace {

using Clock = std::chrono::steady_clock;

double cpu_ms(clockid_t clock) {
    timespec t{};
    clock_gettime(clock, &t);
    return static_cast<double>(t.tv_sec) * 1000.0 + static_cast<double>(t.tv_nsec) / 1e6;
}

int usage() {
    std::fprintf(stderr,
                 "usage: frame-time --what menu|grid|level [--stage N] [--frames N] [--runs N] [--window WxH]\n"
                 "                  [--quality auto|lowest|low|medium|high]\n");
    return 2;
}

double percentile(std::vector<double> v, double p) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    const auto i = static_cast<std::size_t>(p * static_cast<double>(v.size() - 1) + 0.5);
    return v[std::min(i, v.size() - 1)];
}

}  // namespace

int main(int argc, char** argv) {
    std::string what = "menu", quality;
    int stage = 27, frames = 600, runs = 3, width = 1280, height = 720;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        auto next = [&]() -> const char* { return i + 1 < argc ? argv[++i] : nullptr; };
        const char* v = nullptr;
        if (a == "--what" && (v = next())) what = v;
        else if (a == "--stage" && (v = next())) stage = std::atoi(v);
        else if (a == "--frames" && (v = next())) frames = std::max(60, std::atoi(v));
        else if (a == "--runs" && (v = next())) runs = std::max(1, std::atoi(v));
        else if (a == "--quality" && (v = next())) quality = v;
        else if (a == "--window" && (v = next())) {
            if (std::sscanf(v, "%dx%d", &width, &height) != 2) return usage();
        } else return usage();
    }
    if (what != "menu" && what != "grid" && what != "level") return usage();
    qs::Log::set_echo(false);

    std::vector<double> medians, p99s, worsts, process_cpu, main_cpu;
    std::vector<int> misses;
    std::string used;
    for (int run = 0; run < runs; ++run) {
        qs::app::Options o;
        o.memory_settings = true;
        o.content_dir = QS_FRAME_TIME_CONTENT;
        o.window_width = width;
        o.window_height = height;
        o.fixed_dt = 1.0 / 60;
        o.quality = quality;
        if (what == "level") {
            o.scene = "GamePlay";
            o.stage = stage;
            char name[64];
            std::snprintf(name, sizeof name, "/levels/L%02d.solution", stage);
            o.script = std::string(QS_FRAME_TIME_CONTENT) + name;
        } else {
            o.scene = "MainMenu";
        }
        qs::app::Runner runner(o);
        if (!runner.start()) return 1;
        qs::app::FrontEnd window(runner, false);
        std::string error;
        if (!window.open(error)) {
            std::fprintf(stderr, "frame-time: no window: %s\n", error.c_str());
            return 1;
        }
        std::vector<double> times;
        times.reserve(static_cast<std::size_t>(frames));
        const int warm = 60;
        auto last = Clock::now();
        double process_at = 0, main_at = 0;
        for (int f = 0; f < warm + frames; ++f) {
            if (!window.poll()) break;
            if (what == "grid" && f == 10)
                if (auto* b = qs::find_button(runner.world(), "Levels")) b->click();
            const bool more = runner.step(1.0 / 60);
            window.draw(1.0f / 60);
            const auto now = Clock::now();
            if (f >= warm) times.push_back(std::chrono::duration<double, std::milli>(now - last).count());
            if (f == warm - 1) {
                process_at = cpu_ms(CLOCK_PROCESS_CPUTIME_ID);
                main_at = cpu_ms(CLOCK_THREAD_CPUTIME_ID);
            }
            last = now;
            if (!more) break;
        }
        used = window.quality();
        if (times.empty()) return 1;
        const double n = static_cast<double>(times.size());
        process_cpu.push_back((cpu_ms(CLOCK_PROCESS_CPUTIME_ID) - process_at) / n);
        main_cpu.push_back((cpu_ms(CLOCK_THREAD_CPUTIME_ID) - main_at) / n);
        medians.push_back(percentile(times, 0.5));
        p99s.push_back(percentile(times, 0.99));
        worsts.push_back(*std::max_element(times.begin(), times.end()));
        misses.push_back(static_cast<int>(std::count_if(times.begin(), times.end(), [](double t) { return t > 1000.0 / 60; })));
        std::printf("run %d: %zu frames, median %.2f ms, p99 %.2f ms, worst %.2f ms, %d over 16.7 ms; "
                    "cpu per frame %.2f ms (main thread %.2f ms)\n",
                    run + 1, times.size(), medians.back(), p99s.back(), worsts.back(), misses.back(), process_cpu.back(),
                    main_cpu.back());
    }
    std::printf("%s at %dx%d (%s): median frame %.2f ms (runs %.2f..%.2f), p99 %.2f ms, worst %.2f ms, "
                "frames over 16.7 ms per run: median %.0f; cpu per frame %.2f ms, main thread %.2f ms\n",
                what.c_str(), width, height, used.c_str(), percentile(medians, 0.5),
                *std::min_element(medians.begin(), medians.end()), *std::max_element(medians.begin(), medians.end()),
                percentile(p99s, 0.5), *std::max_element(worsts.begin(), worsts.end()),
                percentile(std::vector<double>(misses.begin(), misses.end()), 0.5), percentile(process_cpu, 0.5),
                percentile(main_cpu, 0.5));
    return 0;
}
