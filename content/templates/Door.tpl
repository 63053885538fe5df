# A door across its cell, 2 m wide along x (turn it with facing = 90 for a doorway in a
# wall that runs north to south). A door switch sinks it 3 m into the floor in 1.5 s;
# until then it stops the player like a wall. Guards do not path through it: keep
# their rounds on one side.
object Door {
    BoxCollider { center = (0, 1, 0) size = (2, 2, 0.5) }
    MeshRenderer { mesh = "box" size = (2, 2, 0.5) offset = (0, 1, 0) color = "#8a5a32" focus = true }
    LabelClear { height = 1 radius = 1 }
    object PlankLow { position = (0, 0.55, 0) MeshRenderer { mesh = "box" size = (2.02, 0.14, 0.54) color = "#5e3b1f" } }
    object PlankHigh { position = (0, 1.45, 0) MeshRenderer { mesh = "box" size = (2.02, 0.14, 0.54) color = "#5e3b1f" } }
    object Handle { position = (0.6, 1.0, -0.3) MeshRenderer { mesh = "sphere" size = (0.14, 0.14, 0.14) color = "#ffd75a" } }
}
