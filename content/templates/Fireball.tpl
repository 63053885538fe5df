# A dragon's fireball, launched by the rig of templates/Dragon.tpl. It flies at the
# height of the player's chest; the player's parts it meets burn.
object Fireball {
    SphereCollider { isTrigger = true radius = 0.3 }
    Rigidbody { isKinematic = true useGravity = false }
    Fireball { explotion = "templates/FireballBurst.tpl" }
    MeshRenderer { mesh = "sphere" size = (0.5, 0.5, 0.5) color = "#ffa02a" cast_shadows = false unlit = true }
    ParticleSystem { kind = "fire" loop = true rate = 40 lifetime = 0.3 speed = 0.6 size = 0.3 color = "#ffc23a" }
    TrailRenderer { time = 0.3 width = 0.4 color = "#ff7a1a99" }
}
