# A water tube: the player dives in here and comes out at another tube, through the
# dive-out button. Tubes come in pairs; link each to the other's way out and bubbles:
#   legend t = "templates/WaterTube.tpl"
#   t1: PlayerPositionDiveOutFromWater = t2/Out, OtherSideGameObjectBubbleParticle = t2/Bubbles
#   t2: PlayerPositionDiveOutFromWater = t1/Out, OtherSideGameObjectBubbleParticle = t1/Bubbles
# Its own rim shows whether it can be dived into (blue) or not now (grey, and crossed).
# `Out` stands 1.6 m south of the tube, outside it; move it with
#   at "Out" { position = (1.6, 0, 0) }
# where the south side is a wall.
object WaterTube {
    BoxCollider { isTrigger = true center = (0, 0.6, 0) size = (1.2, 1.2, 1.2) }
    Power { PuzZleType = "GoThroughCave" Particle = "templates/Splash.tpl"
             ButtonEnabledColour = "#3a8fe0" ButtonDisableColour = "#7a8088"
             BubbleParticleOfThisGameObject = @WaterTube/Bubbles PlayerPositionDiveIntoWater = @WaterTube/DiveIn }
    MeshRenderer { mesh = "cylinder" size = (1.6, 0.45, 1.6) offset = (0, 0.225, 0) color = "#3a8fe0" focus = true }
    # Child 0: bubbles rising where the player can come up or dive.
    object Bubbles {
        position = (0, 0.5, 0)
        ParticleSystem { kind = "bubbles" loop = true rate = 12 lifetime = 1.2 speed = 0.6 size = 0.12 color = "#d8f2ff" }
    }
    # Child 1: the hint, shown until the player has dived once.
    object Hint {
        position = (0, 2.4, 0)
        WorldLabel { text = "Dive in: come up at the other tube" color = "#16202c" offset = (0, -0.3, 0) }
        object Arrow {
            position = (0, -0.55, 0)
            rotation = (180, 0, 0)
            MeshRenderer { mesh = "cone" size = (0.3, 0.45, 0.3) color = "#ffd75a" cast_shadows = false }
        }
    }
    object Water {
        position = (0, 0.46, 0)
        MeshRenderer { mesh = "cylinder" size = (1.3, 0.02, 1.3) color = "#123f6e" cast_shadows = false }
    }
    object DiveIn { position = (0, 0, 0) }
    object Out { position = (0, 0, -1.6) }
    # Shown while the tube cannot be dived into, with its grey: a cross over the water.
    object Spent {
        active = false
        position = (0, 0.48, 0)
        object A { rotation = (0, 45, 0) MeshRenderer { mesh = "box" size = (1.5, 0.05, 0.24) color = "#15181d" cast_shadows = false unlit = true } }
        object B { rotation = (0, -45, 0) MeshRenderer { mesh = "box" size = (1.5, 0.05, 0.24) color = "#15181d" cast_shadows = false unlit = true } }
    }
}
