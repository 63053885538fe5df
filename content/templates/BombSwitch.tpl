# A floor switch that sets off a bomb lying in the level, once: the camera shows the
# bomb, which arms half a second after the step and blasts as a dropped bomb does,
# killing the guards in its range (and the player, if standing there). Link its bomb:
#   legend b = "templates/BombSwitch.tpl"       legend o = "templates/SimpleBomb.tpl"
#   b1: CommonGameObject = o1
object BombSwitch {
    BoxCollider { isTrigger = true center = (0, 0.6, 0) size = (1.2, 1.2, 1.2) }
    Power { PuzZleType = "DisposeOffBomb" Particle = "templates/SwitchBurst.tpl" }
    # The plate the button stands in.
    MeshRenderer { mesh = "cylinder" size = (1.5, 0.08, 1.5) offset = (0, 0.04, 0) color = "#3b4048" focus = true }
    # Child 0: the button, up while it can be used, down once pressed.
    object Button {
        position = (0, 0.22, 0)
        MeshRenderer { mesh = "cylinder" size = (1.0, 0.2, 1.0) offset = (0, -0.1, 0) color = "#3fd46a" }
        # What it works, drawn on the button so that it sinks with it.
        object Icon {
            position = (0, 0.26, 0)
            scale = (1.6, 1.6, 1.6)
            MeshRenderer { mesh = "sphere" size = (0.32, 0.32, 0.32) color = "#202328" }
            object Fuse { position = (0.07, 0.17, 0) rotation = (0, 0, -30) MeshRenderer { mesh = "cylinder" size = (0.04, 0.12, 0.04) color = "#c9a46a" } }
            object Spark { position = (0.11, 0.24, 0) MeshRenderer { mesh = "sphere" size = (0.07, 0.07, 0.07) color = "#ff8a2a" cast_shadows = false } }
        }
        # Shown once pressed, in place of the icon: a cross lying on the button.
        object Spent {
            active = false
            position = (0, 0.03, 0)
            object A { rotation = (0, 45, 0) MeshRenderer { mesh = "box" size = (0.8, 0.06, 0.16) color = "#15181d" cast_shadows = false unlit = true } }
            object B { rotation = (0, -45, 0) MeshRenderer { mesh = "box" size = (0.8, 0.06, 0.16) color = "#15181d" cast_shadows = false unlit = true } }
        }
    }
    # Child 1: the hint, shown until the player has used a switch of this kind once.
    object Hint {
        position = (0, 2.3, 0)
        WorldLabel { text = "Step on it: the bomb goes off" color = "#16202c" offset = (0, -0.3, 0) }
        object Arrow {
            position = (0, -0.55, 0)
            rotation = (180, 0, 0)
            MeshRenderer { mesh = "cone" size = (0.3, 0.45, 0.3) color = "#ffd75a" cast_shadows = false }
        }
    }
}
