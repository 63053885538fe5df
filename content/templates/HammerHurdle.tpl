# A hammer on a frame that swings round and down across the way, about the X axis.
object HammerFrame {
    object LeftPost {
        position = (-0.9, 1.2, 0)
        MeshRenderer { mesh = "box" size = (0.2, 2.4, 0.2) color = "#4a4f57" }
    }
    object RightPost {
        position = (0.9, 1.2, 0)
        MeshRenderer { mesh = "box" size = (0.2, 2.4, 0.2) color = "#4a4f57" }
    }
    object Axle {
        position = (0, 2.3, 0)
        RotateHurdles { xAngle = 3 }
        MeshRenderer { mesh = "box" size = (1.8, 0.14, 0.14) color = "#2c3036" }
        object Shaft {
            position = (0, -0.85, 0)
            MeshRenderer { mesh = "box" size = (0.12, 1.7, 0.12) color = "#8b5a2b" }
        }
        object HammerHurdle {
            position = (0, -1.8, 0)
            Rigidbody { isKinematic = true useGravity = false }
            BoxCollider { size = (0.6, 0.5, 1.0) }
            HurdlesController { }
            MeshRenderer { mesh = "box" size = (0.6, 0.5, 1.0) color = "#5c6470" }
        }
    }
}
