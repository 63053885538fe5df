# A turn-back volume: a guard that walks into it gives up on the waypoint it headed for
# and makes for the next, and passes through other turn-back volumes for 5 s. A yellow
# stripe on the floor shows the player where guards turn; walls that would hide it fade.
object TurnBack {
    tag = "NavMeshObstacle"
    BoxCollider { isTrigger = true size = (1.6, 2, 1.6) center = (0, 1, 0) }
    MeshRenderer { size = (1.6, 0.02, 1.6) offset = (0, 0.015, 0) color = "#e8b83ab0" cast_shadows = false focus = true }
}
