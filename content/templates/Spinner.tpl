# A turntable arm: a low wall turning about its post at a fixed pace a frame. It blocks
# the way and beams as it goes round; it harms no one by itself.
object Spinner {
    object Post {
        position = (0, 0.75, 0)
        MeshRenderer { mesh = "cylinder" size = (0.4, 1.5, 0.4) color = "#3a3f47" }
    }
    object Arm {
        position = (0, 0.8, 0)
        RotateHurdles { yAngle = 1 }
        Rigidbody { isKinematic = true useGravity = false }
        object Blade {
            position = (1.5, 0, 0)
            BoxCollider { size = (3, 1.6, 0.3) }
            MeshRenderer { mesh = "box" size = (3, 1.6, 0.3) color = "#4f7fa8" focus = true }
        }
    }
}
