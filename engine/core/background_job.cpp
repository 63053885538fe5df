/*
 * Repeats the piece until it returns false or stop() is called: from pump() and finish() without
 * threads, else in a loop on thread_, which finish() joins.
 */
#include "engine/core/background_job.h"

namespace qs {

#if defined(QS_NO_THREADS)

void BackgroundJob::start(Piece piece) {
    stop();
    piece_ = std::move(piece);
    running_ = true;
}

void BackgroundJob::pump() {
    if (running_ && !piece_()) stop();
}

void BackgroundJob::finish() {
    while (running_) pump();
}

void BackgroundJob::stop() {
    running_ = false;
    piece_ = nullptr;
}

#else

void BackgroundJob::start(Piece piece) {
    stop();
    piece_ = std::move(piece);
    // stop() left the flag true, which would end the new loop before its first piece.
    stop_.store(false);
    thread_ = std::thread([this] {
        while (!stop_.load(std::memory_order_relaxed) && piece_()) {
        }
    });
}

void BackgroundJob::pump() {}

void BackgroundJob::finish() {
    if (thread_.joinable()) thread_.join();
    piece_ = nullptr;
}

void BackgroundJob::stop() {
    stop_.store(true);
    finish();
}

#endif

}  // namespace qs
