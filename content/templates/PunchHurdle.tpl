# A boxing glove on a piston that punches out of its housing along +Z and back.
object Puncher {
    object Housing {
        position = (0, 0.6, -0.4)
        MeshRenderer { mesh = "box" size = (0.9, 1.2, 0.6) color = "#3a3f47" }
    }
    object PunchHurdle {
        position = (0, 1.0, 0.2)
        Rigidbody { isKinematic = true useGravity = false }
        BoxCollider { size = (0.7, 0.7, 0.7) }
        HurdlesController { }
        Move_AtoB_then_BtoA { pointA = (0, 1.0, 0.2) pointB = (0, 1.0, 2.6) speed = 1.2 }
        MeshRenderer { mesh = "sphere" size = (0.7, 0.7, 0.7) color = "#d8262b" focus = true }
        object Arm {
            position = (0, 0, -0.9)
            MeshRenderer { mesh = "box" size = (0.18, 0.18, 1.4) color = "#9aa0a8" }
        }
    }
}
