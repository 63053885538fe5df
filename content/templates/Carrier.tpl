# A carrier that shuttles between two stops, lingering at each end; a player who steps
# onto its deck rides along and gets off where it stops. Place it at the first stop, and
# set where the other stop lies (an offset from here) and how long the trip takes:
#   instance "templates/Carrier.tpl" as Raft { cell = "r"
#       at "Raft" { TweenAnimation { to = (0, 0, -8) duration = 5 } } }
object Carrier {
    object Raft {
        TweenAnimation { property = "local_position" from = (0, 0, 0) to = (0, 0, -6) duration = 5
                         curve = "in_out_cubic" loop = "ping_pong" }
        # The block the player boards: flush with the floor.
        object Deck {
            position = (0, -0.15, 0)
            BoxCollider { size = (1.9, 0.3, 1.9) }
            BusCubeForPlayer { }
            MeshRenderer { size = (1.9, 0.3, 1.9) color = "#a77a45" focus = true }
            object Rim {
                position = (0, 0.16, 0)
                MeshRenderer { size = (1.7, 0.04, 1.7) color = "#c9995c" cast_shadows = false }
            }
        }
    }
}
