# One cell of live floor ('X'): stepping on it is the electric death.
object Electric {
    position = (0, 0.5, 0)
    BoxCollider { isTrigger = true size = (0.9, 1, 0.9) }
    MeshRenderer { mesh = "box" size = (0.9, 0.05, 0.9) offset = (0, -0.47, 0) color = (0.2, 0.6, 1.0, 0.8) focus = true
                   pattern = "grid" pattern_repeats = 3 }  # a grate: live by its look, not its blue alone
    GameOver { simpleDeathOfPlayer = false }
}
