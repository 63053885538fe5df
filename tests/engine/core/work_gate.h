#pragma once
// Holds a world's work queue until opened: the tasks posted after it wait behind it.
// Going away opens it, so that a failed check never leaves the queue held for good.

#include <atomic>
#include <future>
#include <memory>

#include "engine/core/background_work.h"

namespace qs::testing {

class WorkGate {
public:
    WorkGate() = default;
    WorkGate(const WorkGate&) = delete;
    WorkGate& operator=(const WorkGate&) = delete;
    ~WorkGate() { open(); }

    BackgroundWork::Pending<int> hold(BackgroundWork& work) {
        return work.post([opened = opened_, entered = entered_] {
            *entered = true;
            opened.wait();
            return 0;
        });
    }
    void open() {
        if (!is_open_) open_.set_value();
        is_open_ = true;
    }
    // Whether the job has reached the gate.
    bool entered() const { return *entered_; }

private:
    std::promise<void> open_;
    std::shared_future<void> opened_ = open_.get_future().share();
    std::shared_ptr<std::atomic<bool>> entered_ = std::make_shared<std::atomic<bool>>(false);
    bool is_open_ = false;
};

}  // namespace qs::testing
