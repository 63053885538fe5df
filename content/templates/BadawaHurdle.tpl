# A spiked roller that rolls to and fro across the way.
object Roller {
    object BadawaHurdle {
        position = (0, 0.5, -2)
        Rigidbody { isKinematic = true useGravity = false }
        BoxCollider { size = (3, 1, 1) }
        HurdlesController { }
        Move_AtoB_then_BtoA { pointA = (0, 0.5, -2) pointB = (0, 0.5, 2) speed = 0.4 }
        object Drum {
            rotation = (0, 0, 90)
            RotateHurdles { yAngle = 6 }
            MeshRenderer { mesh = "cylinder" size = (1, 3, 1) color = "#7a5230" focus = true }
            object Spikes1 { MeshRenderer { mesh = "box" size = (1.3, 2.8, 0.12) color = "#c9ccd1" } }
            object Spikes2 { MeshRenderer { mesh = "box" size = (0.12, 2.8, 1.3) color = "#c9ccd1" } }
        }
    }
}
