# A stretch of wall, drawn for one map cell a metre square: the level stretches it
# along a run of '#' cells and by its cell size (the height stays). Walls sit under the
# level's "Walls" group, which is how the renderer finds what to cut down or see through.
object Wall {
    position = (0, 1, 0)
    BoxCollider { size = (1, 2, 1) }
    MeshRenderer { mesh = "box" size = (1, 2, 1) material = "Level" }
    # Guards walk round it.
    NavMeshSource { kind = "obstacle" }
}
