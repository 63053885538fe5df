#pragma once
// Counts heap allocations by replacing the global allocation functions. Include it in
// exactly one source file of a benchmark binary; read allocation_count() before and
// after the work measured. Other files of that binary define
// QS_ALLOCATION_COUNTER_ONLY before including it, for the counter without the
// replacements.

#include <atomic>
#include <cstdlib>
#include <new>

// new and free always pair here, as the replacements are made together.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

namespace qs::bench {
inline std::atomic<long> g_allocations{0};
inline long allocation_count() { return g_allocations.load(std::memory_order_relaxed); }

// Runs work once per benchmark iteration and reports its heap allocations per run
// under counter.
template <class State, class Work>
void measure_allocations(State& state, const char* counter, Work&& work) {
    long before = allocation_count();
    long runs = 0;
    for (auto _ : state) {
        work();
        ++runs;
    }
    state.counters[counter] = static_cast<double>(allocation_count() - before) / static_cast<double>(runs ? runs : 1);
}
}  // namespace qs::bench

#ifndef QS_ALLOCATION_COUNTER_ONLY
void* operator new(std::size_t n) {
    qs::bench::g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
#endif
