# A toothed gear lying on the floor and grinding round.
object Gear {
    object GearHurdle {
        position = (0, 0.4, 0)
        Rigidbody { isKinematic = true useGravity = false }
        BoxCollider { size = (2.2, 0.8, 2.2) }
        HurdlesController { }
        RotateHurdles { yAngle = 1.5 }
        MeshRenderer { mesh = "cylinder" size = (2.2, 0.8, 2.2) color = "#b08d2e" focus = true }
        object Tooth1 { MeshRenderer { mesh = "box" size = (3.0, 0.6, 0.35) color = "#8f7325" } }
        object Tooth2 { rotation = (0, 45, 0) MeshRenderer { mesh = "box" size = (3.0, 0.6, 0.35) color = "#8f7325" } }
        object Tooth3 { rotation = (0, 90, 0) MeshRenderer { mesh = "box" size = (3.0, 0.6, 0.35) color = "#8f7325" } }
        object Tooth4 { rotation = (0, 135, 0) MeshRenderer { mesh = "box" size = (3.0, 0.6, 0.35) color = "#8f7325" } }
        object Axle {
            position = (0, 0.45, 0)
            MeshRenderer { mesh = "cylinder" size = (0.5, 0.2, 0.5) color = "#3a3f47" }
        }
    }
}
