#pragma once
// Work handed off the frame: a component posts a task (decoding a picture, parsing a
// long file) and awaits its result, which the world hands back at the start of a later
// frame's routines. Tasks run one at a time, in the order posted, on a BackgroundJob: a
// thread where the platform has threads, one task a frame where it has none.
//
//   auto parsed = BackgroundWork::of(world()).post([text = std::move(body)] { return parse(text); });
//   co_await wait_until([&] { return parsed.ready(); });
//   use(parsed.take());
//
// A task reads only what it was given: it must not touch scene objects, the log or the
// world, and must not throw. Dropping the Pending (its routine ended, its object
// destroyed) abandons the task: one not yet begun never runs, the result of one under
// way is thrown away.
//
// When a result arrives decides what a run does next, so by default the world keeps it
// to a fixed frame: a task posted in a frame's updates is handed back in the next frame,
// one posted later in a frame (by a routine) in the frame after that, the frame waiting
// for it if it is not done yet. A run then repeats frame for frame, with the work still
// done beside the frame that asked. A window that should never wait turns that off and
// takes each result in the first frame after it is done.

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <type_traits>
#include <utility>

#include "engine/core/background_job.h"

namespace qs {

class World;

class BackgroundWork {
    struct Slot {
        std::uint64_t seq = 0;
        std::atomic<bool> done{false};       ///< written by the job
        std::atomic<bool> abandoned{false};  ///< written by the frame
        bool handed_over = false;            ///< the frame's own
    };
    template <class T>
    struct Typed : Slot {
        std::optional<T> value;
    };

public:
    // A result to come; move-only, and dropping it abandons the task.
    template <class T>
    class Pending {
    public:
        Pending() = default;
        Pending(Pending&& o) noexcept : slot_(std::move(o.slot_)) {}
        Pending& operator=(Pending&& o) noexcept {
            if (this != &o) {
                abandon();
                slot_ = std::move(o.slot_);
            }
            return *this;
        }
        ~Pending() { abandon(); }

        // Whether the world has handed the result over (it is then take()'s to give).
        bool ready() const { return slot_ && slot_->handed_over; }
        // The result, once ready(); once only.
        T take() { return std::move(*slot_->value); }

    private:
        friend class BackgroundWork;
        explicit Pending(std::shared_ptr<Typed<T>> slot) : slot_(std::move(slot)) {}
        void abandon() {
            if (slot_) slot_->abandoned.store(true, std::memory_order_relaxed);
            slot_.reset();
        }
        std::shared_ptr<Typed<T>> slot_;
    };

    BackgroundWork() = default;
    ~BackgroundWork();
    BackgroundWork(const BackgroundWork&) = delete;
    BackgroundWork& operator=(const BackgroundWork&) = delete;

    template <class F>
    auto post(F work) -> Pending<std::invoke_result_t<F&>> {
        using T = std::invoke_result_t<F&>;
        auto slot = std::make_shared<Typed<T>>();
        enqueue(slot, [slot, work = std::move(work)]() mutable {
            if (!slot->abandoned.load(std::memory_order_relaxed)) slot->value.emplace(work());
            slot->done.store(true, std::memory_order_release);
        });
        return Pending<T>(std::move(slot));
    }

    // Called once a frame, before the routines resume: hands over what is due.
    void hand_over();
    // Results on fixed frames (the default), or as soon as they are done.
    void set_fixed_frames(bool on) { fixed_frames_ = on; }
    bool fixed_frames() const { return fixed_frames_; }
    // Tasks posted and not yet handed over or dropped.
    std::size_t outstanding() const { return slots_.size(); }
    // Waits for every task posted so far to end (their results are handed over by the
    // next hand_over()).
    void finish();

    // The world's work queue (made with the world).
    static BackgroundWork& of(World& world);

private:
    void enqueue(std::shared_ptr<Slot> slot, std::function<void()> run);
    bool run_next();
    void wait_for(std::uint64_t count);

    std::mutex mutex_;
    std::condition_variable finished_;
    std::deque<std::function<void()>> queue_;  ///< guarded by mutex_
    std::uint64_t completed_ = 0;              ///< guarded by mutex_
    bool running_ = false;                     ///< guarded by mutex_: the job has a task or is taking one

    // The frame's own.
    std::deque<std::shared_ptr<Slot>> slots_;  ///< posted, in order, not yet handed over
    std::uint64_t posted_ = 0;
    std::uint64_t due_ = 0;  ///< posted before the last hand-over: due at the next
    bool fixed_frames_ = true;

    BackgroundJob job_;  // last: stopped before what it runs on goes
};

}  // namespace qs
