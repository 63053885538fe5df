#pragma once
// Names one playing voice of a Mixer. The generation changes every time a slot is
// reused or stopped, so an id kept after its sound ended can never touch the sound
// that took its slot.

#include <cstdint>

namespace qs {

struct VoiceId {
    std::uint16_t slot = 0;
    std::uint16_t generation = 0;  ///< 0 only in the null id; live voices start at 1.

    bool valid() const { return generation != 0; }
    explicit operator bool() const { return valid(); }
    friend bool operator==(VoiceId, VoiceId) = default;
};

}  // namespace qs
