# A floor fan whose two long blades sweep round at waist height.
object Fan {
    object Hub {
        position = (0, 0.45, 0)
        MeshRenderer { mesh = "cylinder" size = (0.5, 0.9, 0.5) color = "#3a3f47" }
    }
    object FanHurdle {
        position = (0, 0.9, 0)
        Rigidbody { isKinematic = true useGravity = false }
        BoxCollider { size = (3.6, 0.3, 0.3) }
        HurdlesController { }
        RotateHurdles { yAngle = 2 }
        MeshRenderer { mesh = "box" size = (3.6, 0.12, 0.3) color = "#e8e8ea" focus = true }
        object Blade2 {
            BoxCollider { size = (0.3, 0.3, 3.6) }
            MeshRenderer { mesh = "box" size = (0.3, 0.12, 3.6) color = "#d6d6da" }
        }
        object Tips {
            MeshRenderer { mesh = "box" size = (3.7, 0.14, 0.1) color = "#e0332a" }
        }
    }
}
