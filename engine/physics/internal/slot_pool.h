#pragma once
// Records in reusable slots, addressed by index plus generation. Records live in a
// vector (Bullet objects keep the index, never a pointer to the record), so growth is safe.

#include <cstdint>
#include <utility>
#include <vector>

namespace qs::physics {

inline constexpr std::uint32_t kNoSlot = 0xffffffffu;

template <class T>
class SlotPool {
public:
    std::uint32_t insert(T value) {
        std::uint32_t index;
        if (!free_.empty()) {
            index = free_.back();
            free_.pop_back();
        } else {
            index = static_cast<std::uint32_t>(slots_.size());
            slots_.emplace_back();
        }
        Slot& s = slots_[index];
        s.value = std::move(value);
        s.alive = true;
        return index;
    }

    void erase(std::uint32_t index) {
        Slot& s = slots_[index];
        s.value = T{};
        s.alive = false;
        // Generation 0 is the empty id, so skip it on wrap-around.
        if (++s.generation == 0) s.generation = 1;
        free_.push_back(index);
    }

    T* find(std::uint32_t index, std::uint32_t generation) {
        if (index >= slots_.size()) return nullptr;
        Slot& s = slots_[index];
        return s.alive && s.generation == generation ? &s.value : nullptr;
    }
    const T* find(std::uint32_t index, std::uint32_t generation) const {
        return const_cast<SlotPool*>(this)->find(index, generation);
    }

    bool alive(std::uint32_t index) const { return index < slots_.size() && slots_[index].alive; }
    T& at(std::uint32_t index) { return slots_[index].value; }
    const T& at(std::uint32_t index) const { return slots_[index].value; }
    std::uint32_t generation(std::uint32_t index) const { return slots_[index].generation; }
    std::uint32_t capacity() const { return static_cast<std::uint32_t>(slots_.size()); }

private:
    struct Slot {
        T value{};
        std::uint32_t generation = 1;
        bool alive = false;
    };
    std::vector<Slot> slots_;
    std::vector<std::uint32_t> free_;
};

}  // namespace qs::physics
