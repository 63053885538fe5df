# Sparks of an electric short around the player.
object ElectricShortParticle {
    ParticleSystem { kind = "sparks" rate = 80 duration = 2 loop = false lifetime = 0.6 speed = 4 color = "#9fd8ff" }
}
