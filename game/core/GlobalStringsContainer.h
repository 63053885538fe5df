#pragma once
// The names through which components address the audio player (their texts come from
// the one list in game/sounds/sound_names.h), and the two process-wide flags of the
// bomb tutorials. Only its class-level members are used.

#include "engine/core/component.h"
#include "game/sounds/sound_names.h"

namespace qs::game {

class GlobalStringsContainer : public Component {
    QS_COMPONENT(GlobalStringsContainer)
public:
    // Set together while a bomb-placing tutorial runs; memory only.
    static inline bool SimpleBombTutorial_PREF = false;
    static inline bool c4BombTutorial_PREF = false;

    // Music.
    static constexpr const char* MainMenuMusic = sound_names::MainMenuMusic;
    static constexpr const char* GamePlayMusic = sound_names::GamePlayMusic;
    static constexpr const char* ZombieBgMusic = sound_names::ZombieBgMusic;

    // Sound effects. Two differ from their member names on purpose: the audio entries
    // were named that way first.
    static constexpr const char* ButtonClickSound = sound_names::ButtonClickSound;
    static constexpr const char* LeftFootStepSound = sound_names::LeftFootStepSound;
    static constexpr const char* RightFootStepSound = sound_names::RightFootStepSound;
    static constexpr const char* PowerSpeedSound = sound_names::PowerSpeedSound;
    static constexpr const char* OPENDOORSound = sound_names::OpenDoorSound;
    static constexpr const char* CutCCTvLaserSound = sound_names::CutCCTLaserSound;
    static constexpr const char* CutElectricCircuitSound = sound_names::CutElectricCircuitSound;
    static constexpr const char* JumpIntoWaterSound = sound_names::JumpIntoWaterSound;
    static constexpr const char* JumpOutFromWaterSound = sound_names::JumpOutFromWaterSound;
    static constexpr const char* HideHimselfSound = sound_names::HideHimselfSound;
    static constexpr const char* RingAlramSound = sound_names::RingAlramSound;
    static constexpr const char* ExclamationMarkSound = sound_names::ExclamationMarkSound;
    static constexpr const char* TornadoSound = sound_names::TornadoSound;
    static constexpr const char* ZombieButtonPressedSound = sound_names::ZombieButtonPressedSound;
    static constexpr const char* PlayerCrySound = sound_names::PlayerCrySound;
    static constexpr const char* BombBeepSound = sound_names::BombBeepSound;
    static constexpr const char* BombBlastSound = sound_names::BombBlastSound;
    static constexpr const char* ElectricFieldSound = sound_names::ElectricFieldSound;
    static constexpr const char* PlayerDeathSound = sound_names::PlayerDeathSound;
    static constexpr const char* CubeHurdleSound = sound_names::CubeHurdleSound;
    static constexpr const char* GameWinSound = sound_names::GameWinSound;
    static constexpr const char* FanHurdleSound = sound_names::FanHurdleSound;
    static constexpr const char* BadawaHurdleSound = sound_names::BadawaHurdleSound;
    static constexpr const char* HammerHurdleSound = sound_names::HammerHurdleSound;
    static constexpr const char* PunchHurdleSound = sound_names::PunchHurdleSound;
    static constexpr const char* GrariHurdleSound = sound_names::GrariHurdleSound;
    static constexpr const char* ClaimButtonSound = sound_names::ClaimButtonSound;
};

// Scene names loaded by name.
namespace scenes {
constexpr const char* MainMenu = "MainMenu";
constexpr const char* GamePlay = "GamePlay";
}  // namespace scenes

// Object tags the components compare.
namespace tags {
constexpr const char* Player = "Player";
constexpr const char* PlayerUntagged = "PlayerUntagged";
constexpr const char* Untagged = "Untagged";
constexpr const char* PlayerDetection = "PlayerDetection";
constexpr const char* PlayerRunTrigger = "PlayerRunTrigger";
constexpr const char* PlayerCrouchTrigger = "PlayerCrouchTrigger";
constexpr const char* Player_c4_BombTrigger = "Player_c4_BombTrigger";
constexpr const char* Enemy = "Enemy";
constexpr const char* SleepingEnemy = "SleepingEnemy";
constexpr const char* DragonEnemy = "DragonEnemy";
constexpr const char* Alram = "Alram";
constexpr const char* Boundary = "Boundary";
constexpr const char* NavMeshObstacle = "NavMeshObstacle";
constexpr const char* MainCamera = "MainCamera";
}  // namespace tags

// Every music and sound name above, for checks that the audio entries cover them.
const char* const* all_music_names(int& count);
const char* const* all_sound_names(int& count);

}  // namespace qs::game
