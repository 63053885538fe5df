# A dragon. Set its pose and its rhythm where the level places it:
#   d1: DragonMode = FlyingIdle, DeleyInFire = 2, facing = 180
# DragonMode is Idle (stands), FlyingIdle (hovers) or Flying (beats its wings in place);
# fire is on for 1 s in every 1 + DeleyInFire s, and each burst launches fireballs along
# its facing, down the lane drawn on the floor ahead of it. Touching it burns the
# player; both bomb kinds kill it.
object Dragon {
    tag = "DragonEnemy"
    # Its reach, and the body bombs and beams meet: above 1 m, so C4 beams find it.
    BoxCollider { isTrigger = true center = (0, 0.9, 0.2) size = (1.5, 1.8, 2.0) }
    Rigidbody { isKinematic = true useGravity = false }
    Animator {
        parameters = [
            { name = "Idle" kind = "bool" value = false }
            { name = "FlyingIdle" kind = "bool" value = false }
            { name = "Flying" kind = "bool" value = false }
            { name = "IdleFire" kind = "bool" value = false }
            { name = "IdleFlyFire" kind = "bool" value = false }
            { name = "FlyingFire" kind = "bool" value = false }
            { name = "Dead" kind = "bool" value = false }
        ]
        states = [
            { name = "Idle" clip = "Idle" length = 2 loop = true }
            { name = "IdleFire" clip = "IdleFire" length = 1 loop = true }
            { name = "FlyingIdle" clip = "FlyingIdle" length = 1 loop = true }
            { name = "IdleFlyFire" clip = "IdleFlyFire" length = 1 loop = true }
            { name = "Flying" clip = "Flying" length = 0.7 loop = true }
            { name = "FlyingFire" clip = "FlyingFire" length = 1 loop = true }
            { name = "Dead" clip = "Dead" length = 1.5 loop = false }
        ]
        transitions = [
            { from = "*" to = "Dead" conditions = [ { parameter = "Dead" mode = "true" } ] }
            { from = "*" to = "FlyingFire" conditions = [ { parameter = "FlyingFire" mode = "true" } { parameter = "Dead" mode = "false" } ] }
            { from = "*" to = "IdleFlyFire" conditions = [ { parameter = "IdleFlyFire" mode = "true" } { parameter = "Dead" mode = "false" } ] }
            { from = "*" to = "IdleFire" conditions = [ { parameter = "IdleFire" mode = "true" } { parameter = "Dead" mode = "false" } ] }
            { from = "*" to = "Flying" conditions = [ { parameter = "Flying" mode = "true" } { parameter = "FlyingFire" mode = "false" } { parameter = "Dead" mode = "false" } ] }
            { from = "*" to = "FlyingIdle" conditions = [ { parameter = "FlyingIdle" mode = "true" } { parameter = "IdleFlyFire" mode = "false" } { parameter = "Dead" mode = "false" } ] }
            { from = "*" to = "Idle" conditions = [ { parameter = "Idle" mode = "true" } { parameter = "IdleFire" mode = "false" } { parameter = "Dead" mode = "false" } ] }
        ]
    }
    myDragonController { DragonMode = "Idle" DeleyInFire = 2 }
    DragonRig { Muzzle = @Dragon/Muzzle Breath = @Dragon/Breath Lane = @Dragon/Lane:LineRenderer
                FireballPrefab = "templates/Fireball.tpl" }
    Deathbehavior { }

    # The rig's children, in the order its death behaviour counts them.
    object Breath {
        active = false
        position = (0, 1.3, 1.9)
        ParticleSystem { kind = "fire" loop = true rate = 70 lifetime = 0.35 speed = 3 size = 0.3 color = "#ff8a1f" }
    }
    object Muzzle { position = (0, 1.2, 1.65) }
    # How near is too near: a faint band round every spot where the player's sense, at
    # the pace it has now, would touch the body; it shrinks as they creep.
    object Reach {
        position = (0, 0.03, 0.2)
        RingRenderer { thickness = 0.08 color = "#ff5a2a66" }
        DragonReach { Body = @Dragon:BoxCollider }
    }
    # The fireballs' lane, so a player sees where they will fly before they do.
    object Lane {
        LineRenderer { use_world_space = false positions = [ (0, 0.04, 1.4), (0, 0.04, 12) ] width = 0.5
                       color = "#ff5a2a55" texture = "stripes" scroll_speed = 1.5 repeat_length = 1 }
    }
    object Model {
        position = (0, -0.095, 0)
        DragonFigure { size = 1.15 }
    }
}
