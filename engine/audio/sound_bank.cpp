#include "engine/audio/sound_bank.h"

#include <array>

#include "engine/audio/sound_recipes.h"

namespace qs {
namespace {

using Recipe = recipes::Samples (*)(synth::Noise&);

struct Entry {
    std::string_view name;
    Recipe recipe;
};

// The names must match the game's name constants character for character,
// misspellings included.
constexpr std::array music_entries{
    Entry{"MainMenuMusic", &recipes::main_menu_music},
    Entry{"GamePlayMusic", &recipes::game_play_music},
    Entry{"ZombieBgMusic", &recipes::zombie_music},
};

constexpr std::array sound_entries{
    Entry{"ButtonClickSound", &recipes::button_click},
    Entry{"LeftFootStepSound", &recipes::footstep_left},
    Entry{"RightFootStepSound", &recipes::footstep_right},
    Entry{"PowerSpeedSound", &recipes::power_speed},
    Entry{"OpenDoorSound", &recipes::door_open},
    Entry{"CutCCTLaserSound", &recipes::laser_cut},
    Entry{"CutElectricCircuitSound", &recipes::circuit_cut},
    Entry{"JumpIntoWaterSound", &recipes::splash_in},
    Entry{"JumpOutFromWaterSound", &recipes::splash_out},
    Entry{"HideHimselfSound", &recipes::hide_swish},
    Entry{"RingAlramSound", &recipes::alarm_siren},
    Entry{"ExclamationMarkSound", &recipes::exclamation_beep},
    Entry{"TornadoSound", &recipes::tornado_wind},
    Entry{"ZombieButtonPressedSound", &recipes::zombie_button},
    Entry{"PlayerCrySound", &recipes::player_cry},
    Entry{"BombBeepSound", &recipes::bomb_beep},
    Entry{"BombBlastSound", &recipes::bomb_blast},
    Entry{"ElectricFieldSound", &recipes::electric_field},
    Entry{"PlayerDeathSound", &recipes::player_death},
    Entry{"CubeHurdleSound", &recipes::cube_hurdle},
    Entry{"GameWinSound", &recipes::win_jingle},
    Entry{"FanHurdleSound", &recipes::fan_hurdle},
    Entry{"BadawaHurdleSound", &recipes::badawa_hurdle},
    Entry{"HammerHurdleSound", &recipes::hammer_hurdle},
    Entry{"PunchHurdleSound", &recipes::punch_hurdle},
    Entry{"GrariHurdleSound", &recipes::grari_hurdle},
    Entry{"ClaimButtonSound", &recipes::claim_chime},
};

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

SoundBank SoundBank::build() {
    SoundBank bank;
    const auto add_all = [&bank](const auto& entries) {
        for (const Entry& entry : entries) {
            synth::Noise noise(synth::seed_of(entry.name));
            std::string name(entry.name);
            bank.clips_.emplace(name, make_clip(name, entry.recipe(noise)));
            bank.names_.push_back(std::move(name));
        }
    };
    add_all(music_entries);
    add_all(sound_entries);
    return bank;
}

const SoundBank& SoundBank::shared() {
    static const SoundBank bank = build();
    return bank;
}

ClipPtr SoundBank::clip(std::string_view name) const {
    const auto found = clips_.find(name);
    return found != clips_.end() ? found->second : nullptr;
}

}  // namespace qs
