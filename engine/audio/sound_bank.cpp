#include "engine/audio/sound_bank.h"

#include <array>
#include <atomic>
#include <mutex>

#include "engine/audio/sound_names.h"
#include "engine/audio/sound_recipes.h"

namespace qs {
namespace {

using Recipe = recipes::Samples (*)(synth::Noise&);

struct Entry {
    std::string_view name;
    Recipe recipe;
};

// One recipe per name of the game's list, in its order (checked below).
constexpr std::array music_entries{
    Entry{sound_names::MainMenuMusic, &recipes::main_menu_music},
    Entry{sound_names::GamePlayMusic, &recipes::game_play_music},
    Entry{sound_names::ZombieBgMusic, &recipes::zombie_music},
};

constexpr std::array sound_entries{
    Entry{sound_names::ButtonClickSound, &recipes::button_click},
    Entry{sound_names::LeftFootStepSound, &recipes::footstep_left},
    Entry{sound_names::RightFootStepSound, &recipes::footstep_right},
    Entry{sound_names::PowerSpeedSound, &recipes::power_speed},
    Entry{sound_names::OpenDoorSound, &recipes::door_open},
    Entry{sound_names::CutCCTLaserSound, &recipes::laser_cut},
    Entry{sound_names::CutElectricCircuitSound, &recipes::circuit_cut},
    Entry{sound_names::JumpIntoWaterSound, &recipes::splash_in},
    Entry{sound_names::JumpOutFromWaterSound, &recipes::splash_out},
    Entry{sound_names::HideHimselfSound, &recipes::hide_swish},
    Entry{sound_names::RingAlramSound, &recipes::alarm_siren},
    Entry{sound_names::ExclamationMarkSound, &recipes::exclamation_beep},
    Entry{sound_names::TornadoSound, &recipes::tornado_wind},
    Entry{sound_names::ZombieButtonPressedSound, &recipes::zombie_button},
    Entry{sound_names::PlayerCrySound, &recipes::player_cry},
    Entry{sound_names::BombBeepSound, &recipes::bomb_beep},
    Entry{sound_names::BombBlastSound, &recipes::bomb_blast},
    Entry{sound_names::ElectricFieldSound, &recipes::electric_field},
    Entry{sound_names::PlayerDeathSound, &recipes::player_death},
    Entry{sound_names::CubeHurdleSound, &recipes::cube_hurdle},
    Entry{sound_names::GameWinSound, &recipes::win_jingle},
    Entry{sound_names::FanHurdleSound, &recipes::fan_hurdle},
    Entry{sound_names::BadawaHurdleSound, &recipes::badawa_hurdle},
    Entry{sound_names::HammerHurdleSound, &recipes::hammer_hurdle},
    Entry{sound_names::PunchHurdleSound, &recipes::punch_hurdle},
    Entry{sound_names::GrariHurdleSound, &recipes::grari_hurdle},
    Entry{sound_names::ClaimButtonSound, &recipes::claim_chime},
};

template <std::size_t N>
constexpr bool follows(const std::array<Entry, N>& entries, const std::array<sound_names::Name, N>& names) {
    for (std::size_t i = 0; i < N; ++i)
        if (entries[i].name != names[i].name) return false;
    return true;
}
static_assert(follows(music_entries, sound_names::music), "a music recipe for every name, in the list's order");
static_assert(follows(sound_entries, sound_names::sounds), "a sound recipe for every name, in the list's order");

template <std::size_t N>
constexpr std::array<std::string_view, N> names_of(const std::array<Entry, N>& entries) {
    std::array<std::string_view, N> names{};
    for (std::size_t i = 0; i < N; ++i) names[i] = entries[i].name;
    return names;
}

constexpr auto music_name_list = names_of(music_entries);
constexpr auto sound_name_list = names_of(sound_entries);

}  // namespace

std::span<const std::string_view> SoundBank::music_names() { return music_name_list; }
std::span<const std::string_view> SoundBank::sound_names() { return sound_name_list; }

struct SoundBank::Clips {
    struct Slot {
        Slot(const Entry* e, bool m) : entry(e), music(m) {}
        const Entry* entry;
        bool music;
        // Each clip is made once, outside any lock shared with the others: a frame that
        // plays a clip already made never waits for another being made in the background.
        std::once_flag made_once;
        std::atomic<bool> made{false};
        ClipPtr clip;
        std::once_flag silence_once;
        ClipPtr silence;  ///< music only: a second of silence, for runs nobody hears
    };
    // Filled by build() and never changed after, so it is read without a lock.
    std::map<std::string, Slot, std::less<>> slots;
};

SoundBank SoundBank::build() {
    SoundBank bank;
    bank.clips_ = std::make_shared<Clips>();
    const auto add_all = [&bank](const auto& entries, bool music) {
        for (const Entry& entry : entries) {
            std::string name(entry.name);
            bank.clips_->slots.try_emplace(name, &entry, music);
            bank.names_.push_back(std::move(name));
        }
    };
    add_all(music_entries, true);
    add_all(sound_entries, false);
    return bank;
}

const SoundBank& SoundBank::shared() {
    static const SoundBank bank = build();
    return bank;
}

ClipPtr SoundBank::clip(std::string_view name, bool audible) const {
    if (!clips_) return nullptr;
    const auto found = clips_->slots.find(name);
    if (found == clips_->slots.end()) return nullptr;
    Clips::Slot& slot = found->second;
    // Music always loops, so its length never shows: silence plays the part exactly.
    if (!audible && slot.music && !slot.made.load(std::memory_order_acquire)) {
        std::call_once(slot.silence_once,
                       [&] { slot.silence = make_clip(found->first, std::vector<float>(44100, 0.0f)); });
        return slot.silence;
    }
    std::call_once(slot.made_once, [&] {
        synth::Noise noise(synth::seed_of(slot.entry->name));
        slot.clip = make_clip(found->first, slot.entry->recipe(noise));
        slot.made.store(true, std::memory_order_release);
    });
    return slot.clip;
}

void SoundBank::make_all(bool music) const {
    for (std::size_t next = 0; make_next(music, next);) {
    }
}

bool SoundBank::make_next(bool music, std::size_t& next) const {
    const std::size_t effects = std::size(sound_name_list);
    const std::size_t total = effects + (music ? std::size(music_name_list) : 0);
    if (next >= total) return false;
    clip(next < effects ? sound_name_list[next] : music_name_list[next - effects]);
    ++next;
    return true;
}

bool SoundBank::made(std::string_view name) const {
    if (!clips_) return false;
    const auto found = clips_->slots.find(name);
    return found != clips_->slots.end() && found->second.made.load(std::memory_order_acquire);
}

}  // namespace qs
