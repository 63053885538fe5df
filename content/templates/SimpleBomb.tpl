# The simple bomb. It is dropped 1 m above the floor where the player stands, so its
# body hangs down to the floor. The range sphere is scaled with the bomb: a radius of
# 0.6 at scale 2.5 blasts everything within 1.5 m, and the range ring is drawn that wide.
object SimpleBomb {
    scale = (2.5, 2.5, 2.5)
    SphereCollider { isTrigger = true radius = 0.35 }
    MeshRenderer { mesh = "sphere" size = (0.2, 0.2, 0.2) offset = (0, -0.3, 0) color = "#202328" }
    BombController {
        ExplosionParticle = "templates/BombExplosion.tpl"
        BombRangeParticle = @SimpleBomb/Range
        BombCounting = @SimpleBomb/Counting:TextMesh
    }
    # The first child blinks with the body.
    object Lamp {
        position = (0, -0.18, 0)
        MeshRenderer { mesh = "sphere" size = (0.07, 0.07, 0.07) color = "#ff2a1f" cast_shadows = false }
    }
    object Fuse {
        position = (0.04, -0.19, 0)
        rotation = (0, 0, -30)
        MeshRenderer { mesh = "cylinder" size = (0.02, 0.08, 0.02) color = "#c9a46a" }
    }
    object Counting {
        position = (0, 0.22, 0)
        TextMesh { text = "" color = "#ffd21f" characterSize = 0.8 }
    }
    object Range {
        active = false
        position = (0, -0.39, 0)
        # What the blast will reach, as a band and a tinted disc that read at every zoom.
        RingRenderer { thickness = 0.12 min_width = 3 fill = 0.3 color = "#ff3b2fd8" }
        ParticleSystem { kind = "sparks" loop = true rate = 30 lifetime = 0.4 speed = 1 size = 0.08 color = "#ff8a2a" }
    }
}
