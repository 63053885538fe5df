// Costs of the runtime's hot paths: frame updates, routines, and heap traffic of a
// steady-state frame.

#include <benchmark/benchmark.h>

#include "bench/common/count_allocations.h"
#include "engine/core/world.h"

namespace qs {
namespace {

class Spinner : public Component {
    QS_COMPONENT(Spinner)
public:
    float angle = 0;
    void update() override { angle += static_cast<float>(world().delta_time()) * 90.0f; }
};

class Pulser : public Component {
    QS_COMPONENT(Pulser)
public:
    int pulses = 0;
    void update() override { start_routine(Pulse()); }
    Routine Pulse() {
        co_await next_frame();
        ++pulses;
    }
};

void populate(World& world, int n) {
    for (int i = 0; i < n; ++i) world.create_object("spinner").add_component<Spinner>();
}

// One frame with n behaviours; reported per behaviour update call.
void BM_FrameUpdatePerBehaviour(benchmark::State& state) {
    World world;
    const int n = static_cast<int>(state.range(0));
    populate(world, n);
    world.frame(1.0 / 60);
    for (auto _ : state) world.frame(1.0 / 60);
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_FrameUpdatePerBehaviour)->Arg(10000);

// Starting a routine that waits one frame, and finishing it the frame after.
void BM_RoutineStartAndFinish(benchmark::State& state) {
    World world;
    const int n = 1000;
    for (int i = 0; i < n; ++i) world.create_object("pulser").add_component<Pulser>();
    for (int i = 0; i < 3; ++i) world.frame(1.0 / 60);
    for (auto _ : state) world.frame(1.0 / 60);
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_RoutineStartAndFinish);

// Heap allocations in a steady-state frame of 10,000 behaviours and 1,000 routines
// started every frame (goal: 0).
void BM_SteadyFrameAllocations(benchmark::State& state) {
    World world;
    populate(world, 10000);
    for (int i = 0; i < 1000; ++i) world.create_object("pulser").add_component<Pulser>();
    for (int i = 0; i < 10; ++i) world.frame(1.0 / 60);
    qs::bench::measure_allocations(state, "allocations_per_frame", [&] { world.frame(1.0 / 60); });
}
BENCHMARK(BM_SteadyFrameAllocations);

}  // namespace
}  // namespace qs
