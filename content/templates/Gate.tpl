# A gate across a doorway: it slides into the wall beside the doorway and back out,
# lingering open and shut. Place it on the doorway's cell; by default it opens towards
# +z (north) in 3 s and stays a while. Whoever leans on the shut gate stands in the notch
# of its face, where a guard can reach them. A lamp on the wall top over the slot
# tells when it lets a player by: hatched red while shut, a solid amber bar growing over it
# in the last seconds before, solid green while open. Set when it opens with the tween:
#   instance "templates/Gate.tpl" as Gate { cell = "d"
#       at "Leaf" { TweenAnimation { duration = 6 } } }
object Gate {
    object Leaf {
        position = (0, 1, 2.2)
        TweenAnimation { property = "local_position" from = (0, 1, 2.2) to = (0, 1, 0) duration = 6
                         curve = "in_out_cubic" loop = "ping_pong" }
        BoxCollider { size = (1, 2, 2) }
        MeshRenderer { size = (1, 2, 2) color = "#6b7f95" focus = true }
        # Never drags a leaning player into the wall slot, nor presses one in the doorway
        # against the far wall: the jaws give way while it slides, and the player is pushed
        # out to the passage.
        GateLeaf { Jaws = [ @Gate/Leaf/WestJawN:BoxCollider @Gate/Leaf/WestJawS:BoxCollider
                            @Gate/Leaf/EastJawN:BoxCollider @Gate/Leaf/EastJawS:BoxCollider ] }
        object WestJawN { position = (-0.8, 0, 0.45) BoxCollider { size = (0.6, 2, 0.2) }
                          MeshRenderer { size = (0.6, 2, 0.2) color = "#58697c" } }
        object WestJawS { position = (-0.8, 0, -0.45) BoxCollider { size = (0.6, 2, 0.2) }
                          MeshRenderer { size = (0.6, 2, 0.2) color = "#58697c" } }
        object EastJawN { position = (0.8, 0, 0.45) BoxCollider { size = (0.6, 2, 0.2) }
                          MeshRenderer { size = (0.6, 2, 0.2) color = "#58697c" } }
        object EastJawS { position = (0.8, 0, -0.45) BoxCollider { size = (0.6, 2, 0.2) }
                          MeshRenderer { size = (0.6, 2, 0.2) color = "#58697c" } }
    }
    object Lamp {
        position = (0, 2.02, 1.55)
        MeshRenderer { size = (2, 0.08, 1) color = "#2b3540" cast_shadows = false }
        GateLamp { Leaf = @Gate/Leaf:TweenAnimation Bar = @Gate/Lamp/Bar:MeshRenderer
                   Fill = @Gate/Lamp/Fill:MeshRenderer }
        object Bar { MeshRenderer { size = (1.8, 0.06, 0.8) offset = (0, 0.06, 0)
                                    cast_shadows = false pattern = "stripes" pattern_repeats = 0.4 } }
        object Fill { MeshRenderer { size = (1.8, 0.06, 0.8) offset = (0, 0.1, 0) unlit = true
                                     cast_shadows = false } }
    }
}
