#pragma once
// Every sound and music clip of the game, made by our synthesiser when the bank is
// built (no sample files). Clips are found by the names the game's components use;
// music clips are seamless loops, sound effects are one-shots.
//
//   const SoundBank& bank = SoundBank::shared();  // built once, ~0.1-0.2 s
//   mixer.play(bank.clip("OpenDoorSound"));

#include <map>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/audio_clip.h"

namespace qs {

class SoundBank {
public:
    /// Synthesises every clip. Deterministic: two builds give identical samples.
    static SoundBank build();

    /// One bank for the whole process, built on first use (thread-safe) and never
    /// changed. Copying it is cheap, since copies share the clips; worlds that come
    /// and go (tests, scene reloads) should start from this rather than build().
    static const SoundBank& shared();

    /// The names of the music loops and of the sound effects, in a fixed order.
    static std::span<const std::string_view> music_names();
    static std::span<const std::string_view> sound_names();

    /// Every name the bank holds: the music first, then the sound effects.
    const std::vector<std::string>& names() const { return names_; }

    /// nullptr for a name the bank does not hold.
    ClipPtr clip(std::string_view name) const;

private:
    std::vector<std::string> names_;
    std::map<std::string, ClipPtr, std::less<>> clips_;
};

}  // namespace qs
