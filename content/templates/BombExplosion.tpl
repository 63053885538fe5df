# The simple bomb's blast: a flash of fire and sparks, then smoke.
object BombExplosion {
    ParticleSystem { kind = "burst" rate = 90 duration = 0.6 lifetime = 0.7 speed = 4.5 size = 0.35 color = "#ff9a2a" }
    object Smoke {
        ParticleSystem { kind = "smoke" rate = 30 duration = 1.2 lifetime = 1.2 speed = 1.2 size = 0.6 color = "#5a5a5a" }
    }
    object Sparks {
        ParticleSystem { kind = "sparks" rate = 60 duration = 0.4 lifetime = 0.5 speed = 6 size = 0.1 color = "#ffe07a" }
    }
}
