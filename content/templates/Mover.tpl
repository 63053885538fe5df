# A sliding block that goes to and fro between two points; it blocks the way and the
# beams it passes through. Set pointA and pointB (local positions) and speed.
object Mover {
    object Block {
        position = (-2, 0.9, 0)
        Rigidbody { isKinematic = true useGravity = false }
        BoxCollider { size = (1.2, 1.8, 0.6) }
        Move_AtoB_then_BtoA { pointA = (-2, 0.9, 0) pointB = (2, 0.9, 0) speed = 0.5 }
        MeshRenderer { mesh = "box" size = (1.2, 1.8, 0.6) color = "#4f7fa8" focus = true }
    }
}
