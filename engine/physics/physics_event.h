#pragma once
// What a fixed step reports. The runtime calls both colliders' objects for each event.

#include <cstdint>

#include "engine/physics/physics_ids.h"
#include "engine/physics/physics_types.h"

namespace qs::physics {

enum class EventKind : std::uint8_t {
    trigger_enter,
    trigger_stay,   ///< Every step the pair still overlaps, after the step it entered.
    trigger_exit,
    contact_start,
    contact_keep,   ///< Every step the pair still touches, after the step it started.
    contact_stop,
};

constexpr bool is_trigger_event(EventKind k) { return k <= EventKind::trigger_exit; }

struct PhysicsEvent {
    EventKind kind;
    ColliderId collider_a;
    ColliderId collider_b;
    std::uint64_t user_a;
    std::uint64_t user_b;
    /// Contact events only: a touching point and the normal on b pointing towards a.
    /// Zero for trigger events and for stops.
    Vec3 point;
    Vec3 normal;
};

}  // namespace qs::physics
