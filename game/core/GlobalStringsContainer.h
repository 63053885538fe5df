#pragma once
// The names through which components address the audio player, and the two
// process-wide flags of the bomb tutorials. Only its class-level members are used.

#include "engine/core/component.h"

namespace qs::game {

class GlobalStringsContainer : public Component {
    QS_COMPONENT(GlobalStringsContainer)
public:
    // Set together while a bomb-placing tutorial runs; memory only.
    static inline bool SimpleBombTutorial_PREF = false;
    static inline bool c4BombTutorial_PREF = false;

    // Music.
    static constexpr const char* MainMenuMusic = "MainMenuMusic";
    static constexpr const char* GamePlayMusic = "GamePlayMusic";
    static constexpr const char* ZombieBgMusic = "ZombieBgMusic";

    // Sound effects. Two values differ from their member names on purpose: the audio
    // entries were named that way first.
    static constexpr const char* ButtonClickSound = "ButtonClickSound";
    static constexpr const char* LeftFootStepSound = "LeftFootStepSound";
    static constexpr const char* RightFootStepSound = "RightFootStepSound";
    static constexpr const char* PowerSpeedSound = "PowerSpeedSound";
    static constexpr const char* OPENDOORSound = "OpenDoorSound";
    static constexpr const char* CutCCTvLaserSound = "CutCCTLaserSound";
    static constexpr const char* CutElectricCircuitSound = "CutElectricCircuitSound";
    static constexpr const char* JumpIntoWaterSound = "JumpIntoWaterSound";
    static constexpr const char* JumpOutFromWaterSound = "JumpOutFromWaterSound";
    static constexpr const char* HideHimselfSound = "HideHimselfSound";
    static constexpr const char* RingAlramSound = "RingAlramSound";
    static constexpr const char* ExclamationMarkSound = "ExclamationMarkSound";
    static constexpr const char* TornadoSound = "TornadoSound";
    static constexpr const char* ZombieButtonPressedSound = "ZombieButtonPressedSound";
    static constexpr const char* PlayerCrySound = "PlayerCrySound";
    static constexpr const char* BombBeepSound = "BombBeepSound";
    static constexpr const char* BombBlastSound = "BombBlastSound";
    static constexpr const char* ElectricFieldSound = "ElectricFieldSound";
    static constexpr const char* PlayerDeathSound = "PlayerDeathSound";
    static constexpr const char* CubeHurdleSound = "CubeHurdleSound";
    static constexpr const char* GameWinSound = "GameWinSound";
    static constexpr const char* FanHurdleSound = "FanHurdleSound";
    static constexpr const char* BadawaHurdleSound = "BadawaHurdleSound";
    static constexpr const char* HammerHurdleSound = "HammerHurdleSound";
    static constexpr const char* PunchHurdleSound = "PunchHurdleSound";
    static constexpr const char* GrariHurdleSound = "GrariHurdleSound";
    static constexpr const char* ClaimButtonSound = "ClaimButtonSound";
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
