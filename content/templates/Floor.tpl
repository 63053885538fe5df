# Floor under a run of walkable cells, drawn for one cell a metre square.
object Floor {
    position = (0, -0.1, 0)
    BoxCollider { size = (1, 0.2, 1) }
    MeshRenderer { mesh = "box" size = (1, 0.2, 1) color = (0.70, 0.74, 0.78, 1) }
    NavMeshSource { kind = "walkable" }
}
