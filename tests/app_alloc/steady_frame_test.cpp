// A steady frame touches no heap: a level played through its solution, simulated alone
// and simulated and drawn offscreen through software GL. Steady: the frame made no object
// and switched none on or off. Every allocation on the main
// thread is counted (the C++ operators and malloc itself, which Bullet, Detour and ImGui
// use); one made under the GL driver's code is the driver's, counted apart, and the
// game's and engine's must be none in any frame that made no object.

#include <gtest/gtest.h>

#include <dlfcn.h>
#include <execinfo.h>
#include <malloc.h>
#include <pthread.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>
#include <string>

#include "app/front_end.h"
#include "app/runner.h"
#include "engine/audio/audio_source.h"
#include "engine/core/world.h"
#include "tests/app_gl/offscreen.h"

extern "C" void* __libc_malloc(std::size_t);
extern "C" void* __libc_calloc(std::size_t, std::size_t);
extern "C" void* __libc_realloc(void*, std::size_t);
extern "C" void* __libc_memalign(std::size_t, std::size_t);
extern "C" void __libc_free(void*);

namespace {

std::atomic<bool> g_counting{false};
pthread_t g_counted_thread;
long g_ours = 0, g_drivers = 0;
// QS_ALLOC_STACKS=N prints the stacks of the first N of ours in steady frames; a frame's
// are kept until it is known to be steady.
int g_stacks_left = 0;
constexpr int kKept = 16;
struct Stack {
    void* frames[48];
    int depth;
} g_stacks[kKept];
int g_kept = 0;

void print_kept_stacks() {
    for (int i = 0; i < g_kept && g_stacks_left > 0; ++i, --g_stacks_left) {
        static const char line[] = "---- allocation in a steady frame\n";
        (void)!write(2, line, sizeof line - 1);
        backtrace_symbols_fd(g_stacks[i].frames, g_stacks[i].depth, 2);
    }
}
thread_local bool t_inside = false;

// Whether a code address lies in the GL driver or the window system below it.
bool in_driver(void* address) {
    Dl_info info{};
    if (!dladdr(address, &info) || !info.dli_fname) return false;
    for (const char* lib : {"/dri/", "libLLVM", "libGL", "libEGL", "libglapi", "libgbm", "libgallium", "libxcb",
                            "libX11", "libdrm", "libwayland"})
        if (std::strstr(info.dli_fname, lib)) return true;
    return false;
}

[[maybe_unused]] void count() {  // unused where a sanitizer owns the allocator
    if (!g_counting.load(std::memory_order_relaxed) || t_inside || !pthread_equal(pthread_self(), g_counted_thread))
        return;
    t_inside = true;
    void* frames[48];
    const int n = backtrace(frames, 48);
    bool driver = false;
    for (int i = 1; i < n && !driver; ++i) driver = in_driver(frames[i]);
    ++(driver ? g_drivers : g_ours);
    if (!driver && g_stacks_left > 0 && g_kept < kKept) {
        std::memcpy(g_stacks[g_kept].frames, frames, sizeof frames);
        g_stacks[g_kept++].depth = n;
    }
    t_inside = false;
}

}  // namespace

#ifndef __SANITIZE_ADDRESS__
extern "C" {
void* malloc(std::size_t n) {
    count();
    return __libc_malloc(n);
}
void* calloc(std::size_t n, std::size_t size) {
    count();
    return __libc_calloc(n, size);
}
void* realloc(void* p, std::size_t n) {
    count();
    return __libc_realloc(p, n);
}
void* memalign(std::size_t alignment, std::size_t n) {
    count();
    return __libc_memalign(alignment, n);
}
int posix_memalign(void** out, std::size_t alignment, std::size_t n) {
    count();
    *out = __libc_memalign(alignment, n);
    return *out ? 0 : ENOMEM;
}
void* aligned_alloc(std::size_t alignment, std::size_t n) {
    count();
    return __libc_memalign(alignment, n);
}
void free(void* p) { __libc_free(p); }
}
#endif

namespace qs::app {
namespace {

struct Counts {
    long steady_frames = 0, ours = 0, drivers = 0;
};

class SteadyFrame : public Offscreen {
protected:
    void SetUp() override {
#ifdef __SANITIZE_ADDRESS__
        GTEST_SKIP() << "the sanitizer owns the allocation functions";
#endif
        Offscreen::SetUp();
        // backtrace loads its unwinder on first use; not in a counted frame.
        void* frames[4];
        backtrace(frames, 4);
        g_counted_thread = pthread_self();
        if (const char* n = std::getenv("QS_ALLOC_STACKS")) g_stacks_left = std::atoi(n);
    }

    // Plays stage's solution for frames frames after warm frames; counts the frames that
    // made no object.
    // The first play of a level warms the process-wide pools (coroutine frames, Bullet's
    // blocks) and the runner's sounds up to what the level needs at its busiest; the
    // counted play is the level played again, as a retry plays it.
    Counts play(int stage, bool drawn, int warm, int frames) {
        play_once(stage, drawn, warm, frames, false);
        return play_once(stage, drawn, warm, frames, true);
    }

    Counts play_once(int stage, bool drawn, int warm, int frames, bool counted) {
        Options o = options("GamePlay", stage);
        char name[64];
        std::snprintf(name, sizeof name, "/levels/L%02d.solution", stage);
        o.script = o.content_dir + name;
        if (drawn) {
            // Drawn as a player's software GL would: the scene scaled, the UI at full size;
            // a named level, as auto's steps follow the machine's load (a step is an event).
            o.window_width = 640;
            o.window_height = 360;
            o.quality = "low";
        }
        Runner runner(o);
        EXPECT_TRUE(runner.start());
        std::unique_ptr<FrontEnd> window;
        if (drawn) {
            window = std::make_unique<FrontEnd>(runner, true);
            std::string error;
            EXPECT_TRUE(window->open(error)) << error;
        }
        // Every sound made beforehand, as a windowed run does on a thread of its own.
        if (auto* audio = runner.world().service<AudioSystem>()) {
            audio->warm_up();
            audio->wait_for_warm_up();
        }
        Counts c;
        for (int f = 0; f < warm + frames; ++f) {
            const std::size_t objects = runner.world().object_count();
            const std::uint64_t woken = runner.world().activations();
            const long ours = g_ours, drivers = g_drivers;
            g_counting = counted && f >= warm;
            g_kept = 0;
            const bool more = runner.step(1.0 / 60);
            if (window) window->draw(1.0f / 60);
            g_counting = false;
            // A frame that makes an object or changes what is active does something new
            // (a collider built, an effect's first particles); steady ones only go on
            // doing what they did.
            if (counted && f >= warm && runner.world().object_count() <= objects && runner.world().activations() == woken) {
                ++c.steady_frames;
                print_kept_stacks();
                c.ours += g_ours - ours;
                c.drivers += g_drivers - drivers;
            }
            if (!more) break;
        }
        return c;
    }
};

// The heaviest drawn levels and the heaviest simulated one, a few seconds into their
// solutions: guards walking their patrols, the player on the move.
TEST_F(SteadyFrame, SimulatedAloneAllocatesNothing) {
    for (int stage : {16, 34, 41, 48}) {
        const Counts c = play(stage, false, 120, 300);
        EXPECT_GT(c.steady_frames, 200) << "L" << stage;
        EXPECT_EQ(c.ours, 0) << "L" << stage << ": allocations in " << c.steady_frames << " steady frames";
    }
}

TEST_F(SteadyFrame, SimulatedAndDrawnAllocatesNothing) {
    for (int stage : {34, 48}) {
        const Counts c = play(stage, true, 120, 300);
        EXPECT_GT(c.steady_frames, 200) << "L" << stage;
        EXPECT_EQ(c.ours, 0) << "L" << stage << ": allocations in " << c.steady_frames << " steady frames";
        RecordProperty("driver_allocations_per_frame_L" + std::to_string(stage),
                       std::to_string(static_cast<double>(c.drivers) / static_cast<double>(c.steady_frames)));
    }
}

}  // namespace
}  // namespace qs::app
