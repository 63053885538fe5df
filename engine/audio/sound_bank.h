#pragma once
// Every sound and music clip a program plays, made by our synthesiser (no sample files).
// The program installs its catalogue (each clip's name and recipe) once, before the first
// bank is built; the engine knows no sound of its own. Music clips are seamless loops,
// sound effects are one-shots. A clip is synthesised the first time it is asked for, so
// starting costs nothing and a run pays only for what it plays.
//
//   const SoundBank& bank = SoundBank::shared();
//   mixer.play(bank.clip("DoorSound"));

#include <map>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/synth.h"

namespace qs {

// One clip of a catalogue: its name, and how its samples are made from a generator seeded
// from that name (so two builds give identical samples).
struct SoundRecipe {
    std::string_view name;
    std::vector<float> (*make)(synth::Noise& noise);
};

// The clips a program has: its music loops and its sound effects, each in a fixed order.
// The recipes must outlive every bank (static tables).
struct SoundCatalogue {
    std::span<const SoundRecipe> music;
    std::span<const SoundRecipe> sounds;
};

class SoundBank {
public:
    /// Installs the program's catalogue, which build() and shared() use. Call it once,
    /// before the first bank is built (a game does it as it starts).
    static void set_catalogue(SoundCatalogue catalogue);

    /// A bank of the given catalogue's clips (tests, tools).
    static SoundBank build(SoundCatalogue catalogue);

    /// A bank of every clip of the installed catalogue, each synthesised on first use.
    /// Deterministic: two builds give identical samples.
    static SoundBank build();

    /// One bank for the whole process, built on first use (thread-safe) and never
    /// changed. Copying it is cheap, since copies share the clips; worlds that come
    /// and go (tests, scene reloads) should start from this rather than build().
    static const SoundBank& shared();

    /// The names of the installed catalogue's music loops and sound effects, in its order.
    static std::span<const std::string_view> music_names();
    static std::span<const std::string_view> sound_names();

    /// Every name the bank holds: the music first, then the sound effects.
    const std::vector<std::string>& names() const { return names_; }

    /// nullptr for a name the bank does not hold. The first call for a name makes its
    /// clip; later calls, on this bank or its copies, share it.
    /// audible false: a music loop comes as silence of the same name (see AudioSystem),
    /// so a run nobody hears does not synthesise a minute of music to throw away.
    /// Safe from any thread; two threads asking for the same clip make it once.
    ClipPtr clip(std::string_view name, bool audible = true) const;

    /// Makes every sound effect not made yet and, with music, every music loop.
    void make_all(bool music) const;
    /// One clip of make_all at a time, effects first (gameplay asks for them soonest and
    /// most often): makes clip next of that order and advances next; false once none is
    /// left.
    bool make_next(bool music, std::size_t& next) const;

    /// Whether the clip of that name has been synthesised (silence stand-ins do not count).
    bool made(std::string_view name) const;

private:
    struct Clips;  // shared by copies; each clip made on first use
    std::vector<std::string> names_;
    std::vector<std::string_view> effects_, loops_;  ///< the catalogue's order, for make_next
    std::shared_ptr<Clips> clips_;
};

}  // namespace qs
