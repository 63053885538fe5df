# The zombie button: the first step on it sinks it, starts the zombie music and
# releases the zombies it lists, one every 3 s from 1 s after the step.
#   b1: Z_enemyAI_Parent = z1 z2 z3
object ZombieButton {
    BoxCollider { isTrigger = true center = (0, 0.5, 0) size = (1.2, 1, 1.2) }
    ZombiesTrigger {
        ButtonMoveDownAnimation = @ZombieButton/Cap:TweenAnimation
        SkeletonFadeOffAnimation = @ZombieButton/Skeleton:TweenAnimation
    }
    object Base {
        position = (0, 0.05, 0)
        MeshRenderer { mesh = "cylinder" size = (1.1, 0.1, 1.1) color = "#3b3f36" }
    }
    # The cap the player steps on; it sinks and flattens when pressed.
    object Cap {
        position = (0, 0.16, 0)
        TweenAnimation { property = "local_position" from = (0, 0.16, 0) to = (0, 0.08, 0) duration = 0.25 play_on_start = false }
        MeshRenderer { mesh = "cylinder" size = (0.8, 0.14, 0.8) color = "#8fe04a" focus = true }
    }
    # A skeleton slumped beside the button, stirring until the button is pressed.
    object Skeleton {
        position = (0.85, 0, 0.35)
        rotation = (0, 30, 0)
        TweenAnimation { property = "local_scale" from = (1, 1, 1) to = (1.06, 1.1, 1.06) duration = 0.7 loop = "ping_pong" }
        object Skull { position = (0, 0.22, 0.25) MeshRenderer { mesh = "sphere" size = (0.24, 0.22, 0.26) color = "#e8e2cf" } }
        object Ribs { position = (0, 0.1, -0.05) MeshRenderer { mesh = "box" size = (0.3, 0.12, 0.36) color = "#d8d1bb" } }
        object Bones { position = (0, 0.04, -0.4) MeshRenderer { mesh = "box" size = (0.34, 0.06, 0.3) color = "#cfc8b2" } }
    }
}
