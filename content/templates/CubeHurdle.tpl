# A crushing cube sliding between two points across the way; it flattens the player.
# The sliding part keeps its name: the hurdle acts by it.
object CubeCrusher {
    object Rails {
        position = (0, 0.03, 0)
        MeshRenderer { mesh = "box" size = (5.2, 0.06, 0.3) color = "#5a5f66" cast_shadows = false }
    }
    object CubeHurdle {
        position = (-2, 0.7, 0)
        Rigidbody { isKinematic = true useGravity = false }
        BoxCollider { size = (1.4, 1.4, 1.4) }
        HurdlesController { }
        Move_AtoB_then_BtoA { pointA = (-2, 0.7, 0) pointB = (2, 0.7, 0) speed = 0.5 }
        MeshRenderer { mesh = "box" size = (1.4, 1.4, 1.4) color = "#8a4bd6" focus = true }
        object Stripe {
            MeshRenderer { mesh = "box" size = (1.42, 0.25, 1.42) color = "#ffd21f" }
        }
    }
}
