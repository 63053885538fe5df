/*
 * Passes posted tasks from the frame to the job and their results back. enqueue() puts the slot in
 * slots_, which belongs to the frame, and the closure in queue_, which run_next() drains under
 * mutex_. Tasks run in posting order, so completed_ can be compared with a slot's seq, and
 * hand_over() releases slots from the front.
 */
#include "engine/core/background_work.h"

#include "engine/core/world.h"

namespace qs {

namespace {

struct WorkHolder final : WorldSystem {
    BackgroundWork work;
    void after_update(World&, double) override { work.hand_over(); }
};
[[maybe_unused]] const bool work_installed = World::register_system(SystemOrder::background, [](World& world) {
    auto holder = std::make_unique<WorkHolder>();
    world.set_service<BackgroundWork>(&holder->work);
    return std::unique_ptr<WorldSystem>(std::move(holder));
});

}  // namespace

BackgroundWork& BackgroundWork::of(World& world) { return *world.service<BackgroundWork>(); }

BackgroundWork::~BackgroundWork() {
    {
        std::lock_guard lock(mutex_);
        queue_.clear();
    }
    job_.stop();  // waits for the task under way, which holds its own slot
}

void BackgroundWork::enqueue(std::shared_ptr<Slot> slot, std::function<void()> run) {
    slot->seq = posted_++;
    slots_.push_back(std::move(slot));
    bool start = false;
    {
        std::lock_guard lock(mutex_);
        queue_.push_back(std::move(run));
        // run_next() clears running_ under the same lock that shows it an empty queue, so a task
        // pushed here is either taken by the live loop or starts a new one.
        start = !running_;
        running_ = true;
    }
    if (start) job_.start([this] { return run_next(); });
}

bool BackgroundWork::run_next() {
    std::function<void()> task;
    {
        std::lock_guard lock(mutex_);
        if (queue_.empty()) {
            running_ = false;
            return false;
        }
        task = std::move(queue_.front());
        queue_.pop_front();
    }
    // Outside the lock, so a long task does not hold up enqueue().
    task();
    {
        std::lock_guard lock(mutex_);
        ++completed_;
    }
    finished_.notify_all();
    return true;
}

void BackgroundWork::wait_for(std::uint64_t count) {
#if defined(QS_NO_THREADS)
    for (;;) {
        {
            std::lock_guard lock(mutex_);
            if (completed_ >= count) return;
        }
        job_.pump();
    }
#else
    std::unique_lock lock(mutex_);
    finished_.wait(lock, [&] { return completed_ >= count; });
#endif
}

void BackgroundWork::finish() { wait_for(posted_); }

void BackgroundWork::hand_over() {
    job_.pump();  // without threads, this frame's one task
    if (slots_.empty()) return;
    if (fixed_frames_) {
        // Two tasks posted before the last hand-over had seq 0 and 1 and left due_ at 2: wait for
        // two completions, then release both.
        wait_for(due_);
        while (!slots_.empty() && slots_.front()->seq < due_) {
            slots_.front()->handed_over = true;
            slots_.pop_front();
        }
        due_ = posted_;
    } else {
        while (!slots_.empty() && slots_.front()->done.load(std::memory_order_acquire)) {
            slots_.front()->handed_over = true;
            slots_.pop_front();
        }
        due_ = posted_;
    }
}

}  // namespace qs
