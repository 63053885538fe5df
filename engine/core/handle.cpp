/*
 * Hands out slots of one process-wide table and reuses freed ones, each time under a new
 * generation.
 */
#include "engine/core/handle.h"

namespace qs {

HandleTable& HandleTable::get() {
    static HandleTable table;
    return table;
}

HandleId HandleTable::add(Object* target) {
    std::uint32_t index;
    if (!free_.empty()) {
        index = free_.back();
        free_.pop_back();
    } else {
        index = static_cast<std::uint32_t>(slots_.size());
        slots_.push_back({});
    }
    slots_[index].target = target;
    return {index, slots_[index].generation};
}

void HandleTable::remove(HandleId id) {
    if (id.index == 0 || id.index >= slots_.size()) return;
    Slot& s = slots_[id.index];
    // A stale id, such as one removed twice, must not free the slot under its new owner.
    if (s.generation != id.generation) return;
    s.target = nullptr;
    ++s.generation;
    free_.push_back(id.index);
}

}  // namespace qs
