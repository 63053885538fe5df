# The glow where a C4 beam leaves the bomb.
object C4BeamStart {
    ParticleSystem { kind = "fire" loop = true rate = 40 lifetime = 0.35 speed = 1.2 size = 0.3 color = "#ffb03a" }
    MeshRenderer { mesh = "sphere" size = (0.4, 0.4, 0.4) color = "#ffd27a" cast_shadows = false }
}
