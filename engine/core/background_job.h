#pragma once
// Work done beside the frames, a piece at a time. Where the platform has threads the
// pieces run one after another on a thread of the job's own; where it has none (the
// browser build without pthreads) the owner's pump() runs one piece a frame instead.
// Either way a piece is never interrupted, and stopping waits for the one under way.

#include <atomic>
#include <functional>
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
#define QS_NO_THREADS 1
#else
#include <thread>
#endif

namespace qs {

class BackgroundJob {
public:
    // One piece of work; false once nothing is left.
    using Piece = std::function<bool()>;

    BackgroundJob() = default;
    ~BackgroundJob() { stop(); }
    BackgroundJob(const BackgroundJob&) = delete;
    BackgroundJob& operator=(const BackgroundJob&) = delete;

    // Starts the work; a job already started is stopped first.
    void start(Piece piece);
    // Without threads, runs the next piece; with threads it does nothing.
    void pump();
    // Runs (or waits for) every piece left.
    void finish();
    // Runs no further piece.
    void stop();

private:
    Piece piece_;
#if defined(QS_NO_THREADS)
    bool running_ = false;
#else
    std::atomic<bool> stop_{false};
    std::thread thread_;
#endif
};

}  // namespace qs
