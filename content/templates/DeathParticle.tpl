# The burst where the player fell.
object DeathParticle {
    ParticleSystem { kind = "burst" rate = 60 duration = 1.5 lifetime = 1.2 speed = 3 color = "#d83a2e" }
}
