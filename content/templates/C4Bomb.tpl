# The C4 bomb: after its fuse it fires four beams along its forward (+Z), backward,
# left and right axes for 1.3 s. It is dropped 1 m above the floor, where the beams run.
object C4Bomb {
    BoxCollider { isTrigger = true size = (1, 1, 1) }
    SpecialBombController {
        BombCounting = @C4Bomb/Counting:TextMesh
        BomberControllerScript = @C4Bomb:BomberController
    }
    BomberController {
        enabled = false
        beamLineRendererPrefab = [ "templates/C4Beam.tpl" "templates/C4Beam.tpl" "templates/C4Beam.tpl" "templates/C4Beam.tpl" ]
        beamStartPrefab = [ "templates/C4BeamStart.tpl" "templates/C4BeamStart.tpl" "templates/C4BeamStart.tpl" "templates/C4BeamStart.tpl" ]
        beamEndPrefab = [ "templates/C4BeamEnd.tpl" "templates/C4BeamEnd.tpl" "templates/C4BeamEnd.tpl" "templates/C4BeamEnd.tpl" ]
    }
    object Brick {
        position = (0, -0.85, 0)
        MeshRenderer { mesh = "box" size = (0.55, 0.28, 0.38) color = "#c8b27a" }
        object Band { MeshRenderer { mesh = "box" size = (0.57, 0.1, 0.4) color = "#2a2d33" } }
        object Timer {
            position = (0, 0.16, 0)
            MeshRenderer { mesh = "box" size = (0.24, 0.05, 0.16) color = "#1a1c20" }
            object Led {
                position = (0, 0.03, 0)
                MeshRenderer { mesh = "box" size = (0.16, 0.02, 0.08) color = "#ff2a1f" cast_shadows = false }
            }
        }
    }
    object Counting {
        position = (0, 0.3, 0)
        TextMesh { text = "" color = "#ff5a3a" characterSize = 0.8 }
    }
}
