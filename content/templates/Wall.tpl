# A stretch of wall, drawn for one map cell a metre square: the level stretches it
# along a run of '#' cells and by its cell size (the height stays). Walls sit under the
# level's "Walls" group; the renderer draws a stretch faded while it hides the player,
# a hazard or the exit from the camera (see_through).
object Wall {
    position = (0, 1, 0)
    BoxCollider { size = (1, 2, 1) }
    MeshRenderer { mesh = "box" size = (1, 2, 1) material = "Level" see_through = true }
    # Guards walk round it.
    NavMeshSource { kind = "obstacle" }
}
