# The burst a puzzle element gives off when it fires.
object SwitchBurst {
    ParticleSystem { kind = "sparks" rate = 50 duration = 0.5 lifetime = 0.6 speed = 3 size = 0.1 color = "#8fe8ff" }
}
