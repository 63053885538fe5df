# A low rail along a run of 'B' cells: the player cannot step over it and guards go round.
object Boundary {
    tag = "Boundary"
    position = (0, 0.3, 0)
    BoxCollider { size = (1, 0.6, 1) }
    MeshRenderer { mesh = "box" size = (1, 0.6, 1) color = (0.85, 0.75, 0.2, 1) }
    NavMeshSource { kind = "obstacle" }
}
