# Water thrown up by a dive.
object Splash {
    ParticleSystem { kind = "burst" rate = 60 duration = 0.4 lifetime = 0.7 speed = 3 size = 0.14 color = "#bfe4ff" }
}
