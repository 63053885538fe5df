#include "engine/core/single_instance.h"

namespace qs {

namespace {
// A plain pointer, so the list outlives every slot whatever the order of static teardown.
InstanceSlot*& first_slot() {
    static InstanceSlot* first = nullptr;
    return first;
}
}  // namespace

InstanceSlot::InstanceSlot() : next_(first_slot()) { first_slot() = this; }

InstanceSlot::~InstanceSlot() {
    for (InstanceSlot** s = &first_slot(); *s; s = &(*s)->next_)
        if (*s == this) {
            *s = next_;
            return;
        }
}

void InstanceSlot::clear_world(const World& world) {
    for (InstanceSlot* s = first_slot(); s; s = s->next_)
        if (s->world_ == &world) s->clear();
}

}  // namespace qs
