#pragma once
// The names of the game's music and sound effects, each spelled once here, letter for
// letter (misspellings included). The sound bank synthesises one clip per name, the
// audio player makes an entry for every name its scene data leaves out, and the game's
// name constants are these.

#include <array>
#include <string_view>

// X(name, loops): loops says whether the clip is played on repeat.
#define QS_MUSIC_NAMES(X) \
    X(MainMenuMusic, true) \
    X(GamePlayMusic, true) \
    X(ZombieBgMusic, true)

#define QS_SOUND_NAMES(X)            \
    X(ButtonClickSound, false)         \
    X(LeftFootStepSound, false)        \
    X(RightFootStepSound, false)       \
    X(PowerSpeedSound, false)          \
    X(OpenDoorSound, false)            \
    X(CutCCTLaserSound, false)         \
    X(CutElectricCircuitSound, false)  \
    X(JumpIntoWaterSound, false)       \
    X(JumpOutFromWaterSound, false)    \
    X(HideHimselfSound, false)         \
    X(RingAlramSound, true)            \
    X(ExclamationMarkSound, false)     \
    X(TornadoSound, true)              \
    X(ZombieButtonPressedSound, false) \
    X(PlayerCrySound, false)           \
    X(BombBeepSound, false)            \
    X(BombBlastSound, false)           \
    X(ElectricFieldSound, true)        \
    X(PlayerDeathSound, false)         \
    X(CubeHurdleSound, false)          \
    X(GameWinSound, false)             \
    X(FanHurdleSound, false)           \
    X(BadawaHurdleSound, false)        \
    X(HammerHurdleSound, false)        \
    X(PunchHurdleSound, false)         \
    X(GrariHurdleSound, false)         \
    X(ClaimButtonSound, false)

namespace qs::sound_names {

#define QS_SOUND_NAME_CONSTANT(name, loops) inline constexpr const char* name = #name;
QS_MUSIC_NAMES(QS_SOUND_NAME_CONSTANT)
QS_SOUND_NAMES(QS_SOUND_NAME_CONSTANT)
#undef QS_SOUND_NAME_CONSTANT

struct Name {
    std::string_view name;
    bool loops;
};

#define QS_SOUND_NAME_ENTRY(name, loops) Name{#name, loops},
inline constexpr std::array music{QS_MUSIC_NAMES(QS_SOUND_NAME_ENTRY)};
inline constexpr std::array sounds{QS_SOUND_NAMES(QS_SOUND_NAME_ENTRY)};
#undef QS_SOUND_NAME_ENTRY

}  // namespace qs::sound_names
