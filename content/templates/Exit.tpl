# The level's exit ('E'), drawn for a cell a metre square: a trigger volume with a pad
# on the floor, and the pieces of the win celebration.
object Exit {
    position = (0, 1, 0)
    BoxCollider { isTrigger = true size = (0.8, 2, 0.8) }
    # Its pad is kept clear of the HUD while it shows.
    CameraWatch { height = -0.8 radius = 0.9 }
    LabelClear { height = -0.8 radius = 0.9 }
    MeshRenderer { mesh = "box" size = (0.8, 0.06, 0.8) offset = (0, -0.97, 0) color = (0.2, 0.9, 0.35, 0.6) focus = true }
    GameComplete {
        PlayerExitCamera = @Exit/ExitCamera
        playerInSlowRunningMotion = @Exit/SlowRun
        GameWinPose = @Exit/WinPose
        ShurliyaanParticle = @Exit/Celebration
    }
    # A low glow standing on the pad, no wider than the trigger and no taller than the
    # player's waist, so the exit reads as entered where it is entered. Walls that hide
    # the pad are drawn faded (focus), so no tall column is needed to find it.
    object Beacon {
        position = (0, -0.55, 0)
        MeshRenderer { mesh = "cylinder" size = (0.7, 0.9, 0.7) color = (0.3, 1.0, 0.45, 0.28) cast_shadows = false }
    }
    object ExitCamera { active = false  position = (0, 5, -6) }
    # The player running out and cheering, in the skin the player wears.
    object SlowRun {
        active = false  position = (0, -1, 0)
        FigureRenderer { material = "PlayerSkin" }
        SkinUpdates { PlayerMeshes = [ 0 1 2 3 4 5 ] }
    }
    object WinPose {
        active = false  position = (0, -1, 0)
        FigureRenderer { body = (0.95, 0.75, 0.2, 1) material = "PlayerSkin" }
        SkinUpdates { PlayerMeshes = [ 0 1 2 3 4 5 ] }
    }
    object Celebration {
        active = false
        position = (0, 0.5, 0)
        ParticleSystem { kind = "sparks" loop = true color = (1, 0.85, 0.2, 1) }
    }
}
