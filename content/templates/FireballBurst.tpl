# Where a fireball strikes: a puff of flame and embers.
object FireballBurst {
    ParticleSystem { kind = "burst" rate = 40 duration = 0.4 lifetime = 0.5 speed = 3 size = 0.3 color = "#ff8a2a" }
    object Embers {
        ParticleSystem { kind = "sparks" rate = 30 duration = 0.3 lifetime = 0.4 speed = 4 size = 0.08 color = "#ffe07a" }
    }
}
