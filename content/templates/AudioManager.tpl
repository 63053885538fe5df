# The persistent audio player and the progress store. Every scene that can be opened
# directly carries a copy; the first one created plays everywhere, later copies go.
object AudioManager {
    playerPreferenceManagerScript { }
    AudioManager {
        Music = [
            { name = "MainMenuMusic" audioClip = "MainMenuMusic" loop = true playOnAwake = true volume = 0.2 pitch = 1 }
            { name = "GamePlayMusic" audioClip = "GamePlayMusic" loop = true playOnAwake = false volume = 0.2 pitch = 1 }
            { name = "ZombieBgMusic" audioClip = "ZombieBgMusic" loop = true playOnAwake = false volume = 0.2 pitch = 1 }
        ]
        sounds = [
            { name = "ButtonClickSound" audioClip = "ButtonClickSound" loop = false volume = 1 pitch = 1 }
            { name = "LeftFootStepSound" audioClip = "LeftFootStepSound" loop = false volume = 1 pitch = 1 }
            { name = "RightFootStepSound" audioClip = "RightFootStepSound" loop = false volume = 1 pitch = 1 }
            { name = "PowerSpeedSound" audioClip = "PowerSpeedSound" loop = false volume = 1 pitch = 1 }
            { name = "OpenDoorSound" audioClip = "OpenDoorSound" loop = false volume = 1 pitch = 1 }
            { name = "CutCCTLaserSound" audioClip = "CutCCTLaserSound" loop = false volume = 1 pitch = 1 }
            { name = "CutElectricCircuitSound" audioClip = "CutElectricCircuitSound" loop = false volume = 1 pitch = 1 }
            { name = "JumpIntoWaterSound" audioClip = "JumpIntoWaterSound" loop = false volume = 1 pitch = 1 }
            { name = "JumpOutFromWaterSound" audioClip = "JumpOutFromWaterSound" loop = false volume = 1 pitch = 1 }
            { name = "HideHimselfSound" audioClip = "HideHimselfSound" loop = false volume = 1 pitch = 1 }
            { name = "RingAlramSound" audioClip = "RingAlramSound" loop = true volume = 1 pitch = 1 }
            { name = "ExclamationMarkSound" audioClip = "ExclamationMarkSound" loop = false volume = 1 pitch = 1 }
            { name = "TornadoSound" audioClip = "TornadoSound" loop = true volume = 1 pitch = 1 }
            { name = "ZombieButtonPressedSound" audioClip = "ZombieButtonPressedSound" loop = false volume = 1 pitch = 1 }
            { name = "PlayerCrySound" audioClip = "PlayerCrySound" loop = false volume = 1 pitch = 1 }
            { name = "BombBeepSound" audioClip = "BombBeepSound" loop = false volume = 1 pitch = 1 }
            { name = "BombBlastSound" audioClip = "BombBlastSound" loop = false volume = 1 pitch = 1 }
            { name = "ElectricFieldSound" audioClip = "ElectricFieldSound" loop = true volume = 1 pitch = 1 }
            { name = "PlayerDeathSound" audioClip = "PlayerDeathSound" loop = false volume = 1 pitch = 1 }
            { name = "CubeHurdleSound" audioClip = "CubeHurdleSound" loop = false volume = 1 pitch = 1 }
            { name = "GameWinSound" audioClip = "GameWinSound" loop = false volume = 1 pitch = 1 }
            { name = "FanHurdleSound" audioClip = "FanHurdleSound" loop = false volume = 1 pitch = 1 }
            { name = "BadawaHurdleSound" audioClip = "BadawaHurdleSound" loop = false volume = 1 pitch = 1 }
            { name = "HammerHurdleSound" audioClip = "HammerHurdleSound" loop = false volume = 1 pitch = 1 }
            { name = "PunchHurdleSound" audioClip = "PunchHurdleSound" loop = false volume = 1 pitch = 1 }
            { name = "GrariHurdleSound" audioClip = "GrariHurdleSound" loop = false volume = 1 pitch = 1 }
            { name = "ClaimButtonSound" audioClip = "ClaimButtonSound" loop = false volume = 1 pitch = 1 }
        ]
    }
}
