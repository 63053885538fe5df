#pragma once

#include <cstdint>

namespace qs::physics {

/// How add_force reads its vector.
enum class ForceMode : std::uint8_t {
    force,            ///< Newtons, acting through the next fixed step only.
    acceleration,     ///< m/s², acting through the next fixed step only, whatever the mass.
    impulse,          ///< N·s, changes the velocity at once.
    velocity_change,  ///< m/s, changes the velocity at once, whatever the mass.
};

}  // namespace qs::physics
