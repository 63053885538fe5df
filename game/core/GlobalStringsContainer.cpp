#include "game/core/GlobalStringsContainer.h"

namespace qs::game {

using G = GlobalStringsContainer;

const char* const* all_music_names(int& count) {
    static const char* const names[] = {G::MainMenuMusic, G::GamePlayMusic, G::ZombieBgMusic};
    count = static_cast<int>(std::size(names));
    return names;
}

const char* const* all_sound_names(int& count) {
    static const char* const names[] = {
        G::ButtonClickSound,     G::LeftFootStepSound,       G::RightFootStepSound,   G::PowerSpeedSound,
        G::OPENDOORSound,        G::CutCCTvLaserSound,       G::CutElectricCircuitSound, G::JumpIntoWaterSound,
        G::JumpOutFromWaterSound, G::HideHimselfSound,       G::RingAlramSound,       G::ExclamationMarkSound,
        G::TornadoSound,         G::ZombieButtonPressedSound, G::PlayerCrySound,      G::BombBeepSound,
        G::BombBlastSound,       G::ElectricFieldSound,      G::PlayerDeathSound,     G::CubeHurdleSound,
        G::GameWinSound,         G::FanHurdleSound,          G::BadawaHurdleSound,    G::HammerHurdleSound,
        G::PunchHurdleSound,     G::GrariHurdleSound,        G::ClaimButtonSound};
    count = static_cast<int>(std::size(names));
    return names;
}

}  // namespace qs::game
