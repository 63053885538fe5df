#pragma once
// Handles to bodies and colliders. A slot is reused after removal, so each id carries
// the generation of its slot: an id kept past removal no longer matches and every call
// made with it is ignored instead of touching whatever took the slot.

#include <cstdint>

namespace qs::physics {

struct BodyId {
    std::uint32_t index = 0;
    std::uint32_t generation = 0;  ///< 0 never names a live body.
    constexpr explicit operator bool() const { return generation != 0; }
    constexpr bool operator==(const BodyId&) const = default;
};

struct ColliderId {
    std::uint32_t index = 0;
    std::uint32_t generation = 0;  ///< 0 never names a live collider.
    constexpr explicit operator bool() const { return generation != 0; }
    constexpr bool operator==(const ColliderId&) const = default;
};

}  // namespace qs::physics
