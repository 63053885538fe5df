# The alarm: switched off until an alarm switch (Power, PuzZleType RingTheAlram, with
# CommonGameObject = this object) turns it on. While on it rings and flashes; every
# guard that comes into its volume runs to its own Alram point, a sleeper wakes first.
# It falls silent 5 s after the first body of any kind came in, and a switch can ring
# it again. Size the volume to reach the guards it is meant to alert, and the red
# patch on the floor with it, so the player sees who will hear it:
#   al1: BoxCollider.size = 10 3 8, MeshRenderer.size = 10 0.02 8
# Every guard it reaches needs an Alram point.
object Alarm {
    active = false
    BoxCollider { isTrigger = true size = (12, 3, 12) center = (0, 1.5, 0) }
    MeshRenderer { mesh = "box" size = (12, 0.02, 12) offset = (0, 0.02, 0) color = "#ff3b2f30" cast_shadows = false }
    AlramRinging { }
    object Siren {
        object Post {
            position = (0, 0.6, 0)
            MeshRenderer { mesh = "cylinder" size = (0.14, 1.2, 0.14) color = "#3a3f47" }
        }
        object Lamp {
            position = (0, 1.35, 0)
            MeshRenderer { mesh = "sphere" size = (0.4, 0.4, 0.4) color = "#ff3b2f" cast_shadows = false focus = true }
        }
        object Light {
            position = (0, 1.35, 0)
            ParticleSystem { kind = "sparks" loop = true color = (1, 0.25, 0.15, 1) rate = 12 lifetime = 0.5 speed = 1.2 size = 0.12 }
        }
    }
}
