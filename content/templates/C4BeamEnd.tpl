# The burst where a C4 beam strikes.
object C4BeamEnd {
    ParticleSystem { kind = "sparks" loop = true rate = 60 lifetime = 0.4 speed = 3 size = 0.12 color = "#ffe07a" }
    object Flash {
        ParticleSystem { kind = "fire" loop = true rate = 30 lifetime = 0.3 speed = 0.8 size = 0.4 color = "#ff5a1a" }
    }
}
