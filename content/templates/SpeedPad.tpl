# A speed pad: every step on it lights the player's trails and puts the player in power
# mode, fastest and easiest to notice: 6 s for one step, longer for steps taken before
# it ends (three quick ones: 10 s). Nothing to link.
object SpeedPad {
    BoxCollider { isTrigger = true center = (0, 0.6, 0) size = (1.2, 1.2, 1.2) }
    Power { PuzZleType = "PowerSpeed" Particle = "templates/SwitchBurst.tpl"
             ButtonEnabledColour = "#45d0ff" ButtonDisableColour = "#2a6a8a" }
    PowerSpeedPuzzle { }
    MeshRenderer { mesh = "cylinder" size = (1.5, 0.08, 1.5) offset = (0, 0.04, 0) color = "#3b4048" focus = true }
    # Child 0: the pad, down while the player stands on it.
    object Button {
        position = (0, 0.22, 0)
        MeshRenderer { mesh = "cylinder" size = (1.0, 0.2, 1.0) offset = (0, -0.1, 0) color = "#45d0ff" }
        # Two chevrons pointing ahead: go.
        object ChevronA {
            position = (0, 0.02, 0.12)
            object Left { position = (-0.1, 0, 0) rotation = (0, 45, 0) MeshRenderer { size = (0.07, 0.05, 0.3) color = "#ffffff" } }
            object Right { position = (0.1, 0, 0) rotation = (0, -45, 0) MeshRenderer { size = (0.07, 0.05, 0.3) color = "#ffffff" } }
        }
        object ChevronB {
            position = (0, 0.02, -0.14)
            object Left { position = (-0.1, 0, 0) rotation = (0, 45, 0) MeshRenderer { size = (0.07, 0.05, 0.3) color = "#ffffff" } }
            object Right { position = (0.1, 0, 0) rotation = (0, -45, 0) MeshRenderer { size = (0.07, 0.05, 0.3) color = "#ffffff" } }
        }
    }
    # Child 1: the hint, shown until the player has used a speed pad once.
    object Hint {
        position = (0, 2.3, 0)
        WorldLabel { text = "Speed pad: run fast for a while" color = "#16202c" offset = (0, -0.3, 0) }
        object Arrow {
            position = (0, -0.55, 0)
            rotation = (180, 0, 0)
            MeshRenderer { mesh = "cone" size = (0.3, 0.45, 0.3) color = "#ffd75a" cast_shadows = false }
        }
    }
}
