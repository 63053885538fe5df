# A hammer hung from a gantry that swings round across the way, about the gantry's X
# axis: its head sweeps from side to side (along Z). Set it astride a hall running
# along X; its legs stand against the hall's walls, 0.95 m to either side.
object HammerFrame {
    object NorthLeg {
        position = (0, 1.25, 0.95)
        MeshRenderer { mesh = "box" size = (0.2, 2.5, 0.1) color = "#4a4f57" }
    }
    object SouthLeg {
        position = (0, 1.25, -0.95)
        MeshRenderer { mesh = "box" size = (0.2, 2.5, 0.1) color = "#4a4f57" }
    }
    object Crossbar {
        position = (0, 2.5, 0)
        MeshRenderer { mesh = "box" size = (0.25, 0.15, 2.0) color = "#4a4f57" }
    }
    object Axle {
        position = (0, 2.3, 0)
        RotateHurdles { xAngle = 3 }
        MeshRenderer { mesh = "cylinder" size = (0.3, 0.3, 0.3) offset = (0, 0, 0) color = "#2c3036" }
        object Shaft {
            position = (0, -0.85, 0)
            MeshRenderer { mesh = "box" size = (0.12, 1.7, 0.12) color = "#8b5a2b" }
        }
        object HammerHurdle {
            position = (0, -1.8, 0)
            Rigidbody { isKinematic = true useGravity = false }
            BoxCollider { size = (0.6, 0.5, 1.0) }
            HurdlesController { }
            MeshRenderer { mesh = "box" size = (0.6, 0.5, 1.0) color = "#5c6470" focus = true }
        }
    }
}
