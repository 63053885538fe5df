#pragma once
// Runs the timed routines of one world. Routines live in slots with generations,
// so a stale RoutineId is ignored.

#include <cstdint>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/routine.h"

namespace qs {

struct RoutineId {
    std::uint32_t slot = 0;  ///< Slot + 1; 0 is no routine.
    std::uint32_t generation = 0;
    explicit operator bool() const { return slot != 0; }
    constexpr bool operator==(const RoutineId&) const = default;
};

class RoutineScheduler {
public:
    RoutineScheduler() = default;
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    // Runs r at once up to its first wait. owner_object and owner_component say whose
    // it is; stop_object / stop_component end it early.
    RoutineId start(Routine r, HandleId owner_object, HandleId owner_component);

    // Marks the start of a frame: waits that begin from now on count from the next one.
    void begin_frame(std::int64_t frame) { frame_ = frame; }
    // Resumes every routine whose wait is over. scaled_dt is this frame's scaled time.
    void tick(double scaled_dt);

    bool running(RoutineId id) const;
    void stop(RoutineId id);
    void stop_object(HandleId owner_object);
    void stop_component(HandleId owner_component);
    void stop_all();

    std::size_t count() const { return live_; }
    std::int64_t frame() const { return frame_; }
    void reserve(std::size_t n) { slots_.reserve(n); free_.reserve(n); }

private:
    friend struct Routine::ChildAwaiter;

    struct Slot {
        Routine::Handle handle;
        HandleId owner_object;
        HandleId owner_component;
        std::uint32_t generation = 1;
        std::int64_t wait_began = 0;  ///< Frame in which the current wait began.
        std::uint32_t parent = 0;  ///< Slot + 1 of a routine awaiting this one.
        std::uint32_t parent_generation = 0;
        bool live = false;
        bool running = false;
        bool stop_requested = false;
    };

    RoutineId start_child(Routine r, std::uint32_t parent_slot);
    RoutineId start_linked(Routine r, HandleId owner_object, HandleId owner_component, std::uint32_t parent,
                           std::uint32_t parent_generation);
    // Resumes slot i; frees it if it finished or was stopped while running.
    void resume(std::uint32_t i);
    void release(std::uint32_t i);
    void request_stop(std::uint32_t i);
    bool wait_over(Slot& s, double scaled_dt);

    std::vector<Slot> slots_;
    std::vector<std::uint32_t> free_;
    std::size_t live_ = 0;
    std::int64_t frame_ = 0;
};

}  // namespace qs
