# A floor switch that cuts an electric field, once. Link its field:
#   legend e = "templates/ElectricSwitch.tpl"   legend F = "templates/ElectricField.tpl"
#   e1: CommonGameObject = F1
object ElectricSwitch {
    BoxCollider { isTrigger = true center = (0, 0.6, 0) size = (1.2, 1.2, 1.2) }
    Power { PuzZleType = "CutElectricCircuit" Particle = "templates/SwitchBurst.tpl" }
    # The plate the button stands in.
    MeshRenderer { mesh = "cylinder" size = (1.5, 0.08, 1.5) offset = (0, 0.04, 0) color = "#3b4048" focus = true }
    # Child 0: the button, up while it can be used, down once pressed.
    object Button {
        position = (0, 0.22, 0)
        MeshRenderer { mesh = "cylinder" size = (1.0, 0.2, 1.0) offset = (0, -0.1, 0) color = "#3fd46a" }
        # What it works, drawn on the button so that it sinks with it.
        object Icon {
            position = (0, 0.35, 0)
            scale = (1.6, 1.6, 1.6)
            object Upper { position = (0.05, 0.11, 0) rotation = (0, 0, -25) MeshRenderer { mesh = "box" size = (0.08, 0.24, 0.06) color = "#ffe14a" } }
            object Middle { position = (0, 0, 0) rotation = (0, 0, 65) MeshRenderer { mesh = "box" size = (0.07, 0.2, 0.06) color = "#ffe14a" } }
            object Lower { position = (-0.05, -0.11, 0) rotation = (0, 0, -25) MeshRenderer { mesh = "box" size = (0.08, 0.24, 0.06) color = "#ffe14a" } }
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
        WorldLabel { text = "Step on it: the current is cut" color = "#16202c" offset = (0, -0.3, 0) }
        object Arrow {
            position = (0, -0.55, 0)
            rotation = (180, 0, 0)
            MeshRenderer { mesh = "cone" size = (0.3, 0.45, 0.3) color = "#ffd75a" cast_shadows = false }
        }
    }
}
