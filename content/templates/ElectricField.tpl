# An electric field across its cell: crackling arcs between two posts, 2 m apart along
# x (turn it with facing = 90 to span a north-south gap). Walking into it is the
# electric death; an electric switch cuts it for good.
object ElectricField {
    CapsuleCollider { isTrigger = true direction = 0 radius = 0.45 height = 2.2 center = (0, 0.9, 0) }
    GameOver { simpleDeathOfPlayer = false }
    # The live strip on the floor, as the live floor's tiles are drawn.
    MeshRenderer { mesh = "box" size = (2, 0.04, 0.9) offset = (0, 0.02, 0) color = (0.2, 0.6, 1.0, 0.8) focus = true
                   pattern = "grid" pattern_repeats = 3 }
    object PostWest {
        position = (-0.98, 0.65, 0)
        MeshRenderer { mesh = "cylinder" size = (0.18, 1.3, 0.18) color = "#3a3f47" }
    }
    object PostEast {
        position = (0.98, 0.65, 0)
        MeshRenderer { mesh = "cylinder" size = (0.18, 1.3, 0.18) color = "#3a3f47" }
    }
    object ArcLow {
        LineRenderer { use_world_space = false positions = [ (-0.95, 0.45, 0) (0.95, 0.45, 0) ] width = 0.12
                       color = "#1f8fff" texture = "beam" scroll_speed = 7 focus = true }
    }
    object ArcMid {
        LineRenderer { use_world_space = false positions = [ (-0.95, 0.85, 0) (0.95, 0.85, 0) ] width = 0.12
                       color = "#5ab8ff" texture = "beam" scroll_speed = -6 }
    }
    object ArcHigh {
        LineRenderer { use_world_space = false positions = [ (-0.95, 1.25, 0) (0.95, 1.25, 0) ] width = 0.12
                       color = "#1f8fff" texture = "beam" scroll_speed = 5 }
    }
    object Sparks {
        position = (0, 0.85, 0)
        ParticleSystem { kind = "sparks" loop = true rate = 25 lifetime = 0.35 speed = 1.5 size = 0.07 color = "#bfe8ff" }
    }
}
