// The game's sound catalogue: one recipe for each name of the game's list, installed in
// the engine's sound bank as the program starts.

#include "engine/audio/sound_bank.h"
#include "game/sounds/sound_names.h"
#include "game/sounds/sound_recipes.h"

namespace qs::game {
namespace {

// One recipe per name of the game's list, in its order (checked below).
constexpr std::array music_entries{
    SoundRecipe{sound_names::MainMenuMusic, &recipes::main_menu_music},
    SoundRecipe{sound_names::GamePlayMusic, &recipes::game_play_music},
    SoundRecipe{sound_names::ZombieBgMusic, &recipes::zombie_music},
};

// Holds pointers to the recipes, so listing a sound here synthesises nothing. A new effect needs
// its name in QS_SOUND_NAMES and its recipe at the same position here. The size is deduced from
// the entries, so there is no count to update.
constexpr std::array sound_entries{
    SoundRecipe{sound_names::ButtonClickSound, &recipes::button_click},
    SoundRecipe{sound_names::LeftFootStepSound, &recipes::footstep_left},
    SoundRecipe{sound_names::RightFootStepSound, &recipes::footstep_right},
    SoundRecipe{sound_names::PowerSpeedSound, &recipes::power_speed},
    SoundRecipe{sound_names::OpenDoorSound, &recipes::door_open},
    SoundRecipe{sound_names::CutCCTLaserSound, &recipes::laser_cut},
    SoundRecipe{sound_names::CutElectricCircuitSound, &recipes::circuit_cut},
    SoundRecipe{sound_names::JumpIntoWaterSound, &recipes::splash_in},
    SoundRecipe{sound_names::JumpOutFromWaterSound, &recipes::splash_out},
    SoundRecipe{sound_names::HideHimselfSound, &recipes::hide_swish},
    SoundRecipe{sound_names::RingAlramSound, &recipes::alarm_siren},
    SoundRecipe{sound_names::ExclamationMarkSound, &recipes::exclamation_beep},
    SoundRecipe{sound_names::TornadoSound, &recipes::tornado_wind},
    SoundRecipe{sound_names::ZombieButtonPressedSound, &recipes::zombie_button},
    SoundRecipe{sound_names::PlayerCrySound, &recipes::player_cry},
    SoundRecipe{sound_names::BombBeepSound, &recipes::bomb_beep},
    SoundRecipe{sound_names::BombBlastSound, &recipes::bomb_blast},
    SoundRecipe{sound_names::ElectricFieldSound, &recipes::electric_field},
    SoundRecipe{sound_names::PlayerDeathSound, &recipes::player_death},
    SoundRecipe{sound_names::CubeHurdleSound, &recipes::cube_hurdle},
    SoundRecipe{sound_names::GameWinSound, &recipes::win_jingle},
    SoundRecipe{sound_names::FanHurdleSound, &recipes::fan_hurdle},
    SoundRecipe{sound_names::BadawaHurdleSound, &recipes::badawa_hurdle},
    SoundRecipe{sound_names::HammerHurdleSound, &recipes::hammer_hurdle},
    SoundRecipe{sound_names::PunchHurdleSound, &recipes::punch_hurdle},
    SoundRecipe{sound_names::GrariHurdleSound, &recipes::grari_hurdle},
    SoundRecipe{sound_names::ClaimButtonSound, &recipes::claim_chime},
};

// Both arrays share N, so lists of different lengths fail to compile at the call, before a name is
// compared. With equal lengths it checks the names place by place.
template <std::size_t N>
constexpr bool follows(const std::array<SoundRecipe, N>& entries, const std::array<sound_names::Name, N>& names) {
    // Because the list's side is a string_view, this compares the text, not the addresses. If the
    // first two sounds were swapped, it would return false at i = 0, where LeftFootStepSound meets
    // ButtonClickSound.
    for (std::size_t i = 0; i < N; ++i)
        if (entries[i].name != names[i].name) return false;
    // True means that the names agree, not that each is paired with a fitting function: a right
    // name beside another sound's recipe still passes, so check the second half of an entry by
    // eye.
    return true;
}
// Runs while compiling, which is why both arrays and follows are constexpr. A misplaced name stops
// the build instead of leaving a clip wrong or absent in the game.
static_assert(follows(music_entries, sound_names::music), "a music recipe for every name, in the list's order");
// Needed apart from the music check because the two lists differ in length, so follows is
// instantiated once for each size.
static_assert(follows(sound_entries, sound_names::sounds), "a sound recipe for every name, in the list's order");

// Installed before main, so every bank the program builds holds the game's sounds.
[[maybe_unused]] const bool installed = (SoundBank::set_catalogue({music_entries, sound_entries}), true);

}  // namespace
}  // namespace qs::game
