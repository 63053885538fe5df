/*
 * Runs coroutines in scheduler slots and recycles the memory of their frames. Starting a routine
 * runs it up to its first wait, and tick() later resumes those whose wait is over. An awaited
 * routine becomes a child in a slot of its own, and its end resumes the parent directly. Slots are
 * reused, so ids pair a one-based slot number with a generation that tells a former occupant from
 * the present one. The scheduler destroys frames in release() alone, and resuming can grow the
 * slot vector, so references into it do not outlive a resume.
 */
#include "engine/core/routine.h"

#include <array>
#include <new>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/routine_scheduler.h"

namespace qs {
namespace routine_pool {
namespace {

// Size classes of coroutine frames; anything larger comes from the heap.
constexpr std::array<std::size_t, 6> kClasses = {128, 256, 512, 1024, 2048, 4096};

struct Pool {
    std::array<std::vector<void*>, kClasses.size()> free;
    // Counts frames handed out and not yet returned, the oversized ones from the heap included.
    std::size_t live = 0;
    ~Pool() {
        for (auto& list : free)
            for (void* p : list) ::operator delete(p);
    }
};

Pool& pool() {
    static Pool p;
    return p;
}

// Gives the smallest class that fits: 300 bytes gives index 2, the 512-byte class. Above 4096
// bytes it gives -1.
int class_of(std::size_t bytes) {
    for (std::size_t i = 0; i < kClasses.size(); ++i)
        if (bytes <= kClasses[i]) return static_cast<int>(i);
    return -1;
}

}  // namespace

void* allocate(std::size_t bytes) {
    auto& p = pool();
    ++p.live;
    int c = class_of(bytes);
    if (c < 0) return ::operator new(bytes);
    auto& list = p.free[static_cast<std::size_t>(c)];
    if (!list.empty()) {
        void* out = list.back();
        list.pop_back();
        return out;
    }
    // Keep the free list's capacity ahead of the frames handed out, so giving one back
    // never allocates.
    list.reserve(list.capacity() + 8);
    // Takes the full class size rather than bytes, so that the block can later serve any frame of
    // its class.
    return ::operator new(kClasses[static_cast<std::size_t>(c)]);
}

// bytes must be the size passed to allocate(): the class is worked out from it again, as the block
// records nothing itself.
void deallocate(void* ptr, std::size_t bytes) {
    auto& p = pool();
    --p.live;
    int c = class_of(bytes);
    if (c < 0) {
        ::operator delete(ptr);
        return;
    }
    p.free[static_cast<std::size_t>(c)].push_back(ptr);
}

std::size_t live_frames() { return pool().live; }

}  // namespace routine_pool

// Returning false lets the parent carry on at once, which happens without a scheduler or when the
// child is already over.
bool Routine::ChildAwaiter::await_suspend(Routine::Handle parent) {
    RoutineScheduler* scheduler = parent.promise().scheduler;
    if (!scheduler) return false;
    // The child's first step runs inside this call and may move the slots, but the promise lives
    // in the parent's own frame and stays put.
    RoutineId id = scheduler->start_child(std::move(child), parent.promise().slot);
    if (!id) return false;  // finished at once: carry on without suspending
    parent.promise().wait = WaitKind::routine;
    parent.promise().child = id.slot;
    // With the generation, the wait also ends when another routine has since taken the child's
    // slot.
    parent.promise().child_generation = id.generation;
    return true;
}

RoutineScheduler::~RoutineScheduler() { stop_all(); }

RoutineId RoutineScheduler::start(Routine r, HandleId owner_object, HandleId owner_component) {
    return start_linked(std::move(r), owner_object, owner_component, 0, 0);
}

RoutineId RoutineScheduler::start_linked(Routine r, HandleId owner_object, HandleId owner_component,
                                         std::uint32_t parent, std::uint32_t parent_generation) {
    if (!r.valid()) return {};
    std::uint32_t i;
    if (!free_.empty()) {
        i = free_.back();
        free_.pop_back();
    } else {
        i = static_cast<std::uint32_t>(slots_.size());
        slots_.push_back({});
        // Keeps room for every slot in the free list, so that release() does not allocate.
        free_.reserve(slots_.capacity());
    }
    Slot& s = slots_[i];
    // From here the slot owns the coroutine frame.
    s.handle = r.release();
    s.owner_object = owner_object;
    s.owner_component = owner_component;
    s.live = true;
    s.running = false;
    s.stop_requested = false;
    s.parent = 0;  // linked after the first step: a child done at once needs no hand-back
    s.handle.promise().scheduler = this;
    s.handle.promise().slot = i;
    ++live_;
    RoutineId id{i + 1, s.generation};
    // The first step may start other routines and move the vector, so s is not used after this and
    // the slot is looked up again.
    resume(i);
    // A routine that finished or was stopped in its first step has no id to give out.
    if (!running(id)) return {};
    slots_[i].parent = parent;
    slots_[i].parent_generation = parent_generation;
    return id;
}

RoutineId RoutineScheduler::start_child(Routine r, std::uint32_t parent_slot) {
    // The child takes its parent's owners, so stopping an object or component stops the child too.
    // They are passed by value, because p may dangle once the vector grows.
    const Slot& p = slots_[parent_slot];
    return start_linked(std::move(r), p.owner_object, p.owner_component, parent_slot + 1, p.generation);
}

bool RoutineScheduler::running(RoutineId id) const {
    if (!id || id.slot > slots_.size()) return false;
    const Slot& s = slots_[id.slot - 1];
    // A routine asked to stop counts as ended even while its frame is still executing.
    return s.live && s.generation == id.generation && !s.stop_requested;
}

// Runs one step of the routine, then either leaves it waiting or releases it and hands control
// back to its parent.
void RoutineScheduler::resume(std::uint32_t i) {
    Routine::Handle h = slots_[i].handle;
    slots_[i].running = true;
    h.promise().wait = WaitKind::none;
    h.resume();
    // The routine may have started others, so the slot vector may have moved.
    Slot& s = slots_[i];
    s.running = false;
    // tick() skips a slot whose wait began in the current frame, so a routine resumed through its
    // child does not step again in the same pass.
    s.wait_began = frame_;
    if (!h.done() && !s.stop_requested) return;
    // Copied out because release() frees the slot, which may then be taken by another routine.
    std::uint32_t parent = s.parent;
    std::uint32_t parent_generation = s.parent_generation;
    // A stopped child does not resume its parent here; the parent finds it gone through
    // wait_over() in a later tick.
    bool finished = h.done() && !s.stop_requested;
    release(i);
    // A parent waiting on this child goes on in the same frame, as if the child's steps
    // had been its own.
    if (finished && parent != 0 && parent <= slots_.size()) {
        Slot& p = slots_[parent - 1];
        // The generation check keeps the hand-back from reaching a routine that has taken over the
        // parent's slot.
        if (p.live && !p.running && p.generation == parent_generation &&
            p.handle.promise().wait == WaitKind::routine)
            resume(parent - 1);
    }
}

void RoutineScheduler::release(std::uint32_t i) {
    Slot& s = slots_[i];
    if (!s.live) return;
    // The slot is fully retired before the frame is destroyed, because destroying it runs the
    // destructors of the coroutine's locals, and those may call back into the scheduler.
    Routine::Handle h = s.handle;
    s.handle = {};
    s.live = false;
    s.stop_requested = false;
    // Makes ids given out for the former occupant stale.
    ++s.generation;
    --live_;
    free_.push_back(i);
    if (h) h.destroy();
}

void RoutineScheduler::request_stop(std::uint32_t i) {
    Slot& s = slots_[i];
    if (!s.live) return;
    if (s.running) {
        // Never destroy the frame that is executing; it goes when it next suspends.
        s.stop_requested = true;
        return;
    }
    release(i);
}

void RoutineScheduler::stop(RoutineId id) {
    if (!id || id.slot > slots_.size()) return;
    // An id from an earlier occupant is ignored, so stopping a finished routine does nothing.
    if (slots_[id.slot - 1].generation != id.generation) return;
    request_stop(id.slot - 1);
}

void RoutineScheduler::stop_object(HandleId owner) {
    for (std::uint32_t i = 0; i < slots_.size(); ++i)
        if (slots_[i].live && slots_[i].owner_object == owner) request_stop(i);
}

void RoutineScheduler::stop_component(HandleId owner) {
    for (std::uint32_t i = 0; i < slots_.size(); ++i)
        if (slots_[i].live && slots_[i].owner_component == owner) request_stop(i);
}

void RoutineScheduler::stop_all() {
    for (std::uint32_t i = 0; i < slots_.size(); ++i)
        if (slots_[i].live) request_stop(i);
}

bool RoutineScheduler::wait_over(Slot& s, double scaled_dt) {
    RoutinePromise& p = s.handle.promise();
    switch (p.wait) {
        case WaitKind::none:
        case WaitKind::frame: return true;
        case WaitKind::seconds:
            // While scaled time stands still no seconds wait ends, not even one with nothing left.
            if (scaled_dt <= 0) return false;
            // Ten steps of 0.1 taken from 1.0 leave about 1e-16 instead of 0, which without the
            // tolerance would cost one more frame.
            p.remaining -= scaled_dt;
            // Tolerance so that waits of whole frames land on the frame they should.
            return p.remaining <= 1e-6;
        case WaitKind::condition: return p.test(p.test_arg);
        case WaitKind::routine: {
            std::uint32_t c = p.child;
            if (c == 0 || c > slots_.size()) return true;
            const Slot& child = slots_[c - 1];
            // The wait ends whether the child finished or was stopped.
            return !(child.live && child.generation == p.child_generation);
        }
    }
    return true;
}

void RoutineScheduler::tick(double scaled_dt) {
    const std::int64_t frame = frame_;
    // Slots added during the pass lie beyond n and are first looked at in the next tick.
    const std::size_t n = slots_.size();
    for (std::uint32_t i = 0; i < n; ++i) {
        if (!slots_[i].live || slots_[i].running) continue;
        // A wait that began in this frame starts counting in the next one.
        if (slots_[i].wait_began >= frame) continue;
        if (wait_over(slots_[i], scaled_dt)) resume(i);
    }
}

}  // namespace qs
