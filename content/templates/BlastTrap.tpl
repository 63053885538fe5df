# One cell of blast trap ('K'): stepping on it is the bomb-blast death.
object Trap {
    position = (0, 0.5, 0)
    BoxCollider { isTrigger = true size = (0.9, 1, 0.9) }
    MeshRenderer { mesh = "box" size = (0.9, 0.05, 0.9) offset = (0, -0.47, 0) color = (0.8, 0.2, 0.15, 0.8) focus = true
                   pattern = "stripes" }  # hatched: a danger by its look, not its red alone
    GameOver { simpleDeathOfPlayer = true }
}
