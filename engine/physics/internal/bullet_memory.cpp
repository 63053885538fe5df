#include "engine/physics/internal/bullet_memory.h"

#include <LinearMath/btAlignedAllocator.h>

#include <array>
#include <cstddef>
#include <cstdlib>
#include <mutex>

namespace qs::physics {

namespace {

// A block's header: its link while on a free list, then its class; 16 bytes keep the
// alignment malloc gave.
constexpr std::size_t kHeader = 16, kClassAt = 8;
constexpr std::size_t kSmallest = 32, kClasses = 10;  // 32 bytes .. 16 KiB
constexpr unsigned char kLarge = 0xff;

struct FreeBlock {
    FreeBlock* next;
};

// Bullet's allocation hooks are process-wide, and so are these lists; Bullet may be used
// from more than one thread (a test's worlds), hence the lock.
struct Lists {
    std::mutex lock;
    std::array<FreeBlock*, kClasses> free{};
};

Lists& lists() {
    static Lists l;
    return l;
}

void* allocate(std::size_t size) {
    std::size_t cls = 0, block = kSmallest;
    while (cls < kClasses && block < size) {
        ++cls;
        block *= 2;
    }
    if (cls == kClasses) {
        auto* raw = static_cast<unsigned char*>(std::malloc(size + kHeader));
        if (!raw) return nullptr;
        raw[kClassAt] = kLarge;
        return raw + kHeader;
    }
    Lists& l = lists();
    {
        std::lock_guard<std::mutex> hold(l.lock);
        if (FreeBlock* b = l.free[cls]) {
            l.free[cls] = b->next;
            return reinterpret_cast<unsigned char*>(b) + kHeader;
        }
    }
    auto* raw = static_cast<unsigned char*>(std::malloc(block + kHeader));
    if (!raw) return nullptr;
    raw[kClassAt] = static_cast<unsigned char>(cls);
    return raw + kHeader;
}

void release(void* p) {
    if (!p) return;
    unsigned char* raw = static_cast<unsigned char*>(p) - kHeader;
    const unsigned char cls = raw[kClassAt];
    if (cls == kLarge) {
        std::free(raw);
        return;
    }
    Lists& l = lists();
    std::lock_guard<std::mutex> hold(l.lock);
    auto* block = reinterpret_cast<FreeBlock*>(raw);
    block->next = l.free[cls];
    l.free[cls] = block;
}

}  // namespace

void use_bullet_free_lists() {
    static std::once_flag once;
    std::call_once(once, [] { btAlignedAllocSetCustom(allocate, release); });
}

}  // namespace qs::physics
