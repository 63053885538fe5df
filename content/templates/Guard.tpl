# A guard. Set its start mode, its waypoints and its alarm point where the level places
# it:   instance "templates/Guard.tpl" as g1 { EnemyAI { enemyOnStartModeType = "WALKING"
#                                                       Waypoints = [ @w1 @w2 ] } }
# Its trigger sphere is its reach: the player's detection sphere touching it gives the
# player away. It walks through the player (a chase ends on the player's spot); only a
# dead guard is solid, through the box of its first child.
object Guard {
    tag = "Enemy"
    Rigidbody { mass = 70 useGravity = false freezeRotationX = true freezeRotationY = true freezeRotationZ = true }
    # Its top stands above 1 m, the height bombs hang at, so C4 beams meet it.
    SphereCollider { isTrigger = true radius = 0.5 center = (0, 0.6, 0) }
    # World labels keep off the figure while they have room elsewhere.
    LabelClear { height = 0.9 radius = 0.8 }
    # A chase ends on the player's spot: it must be able to stop within 0.05 m of it.
    NavMeshAgent { speed = 0 angularSpeed = 540 acceleration = 30 stoppingDistance = 0 }
    Animator {
        parameters = [
            { name = "Idle" kind = "bool" value = true }
            { name = "Walking" kind = "bool" value = false }
            { name = "Running" kind = "bool" value = false }
            { name = "Sleeping" kind = "bool" value = false }
            { name = "Attacking" kind = "bool" value = false }
            { name = "IsDead" kind = "bool" value = false }
        ]
        states = [
            { name = "Idle" clip = "Idle" length = 2 loop = true }
            { name = "Walk" clip = "Walk" length = 1 loop = true }
            { name = "Run" clip = "Run" length = 0.6 loop = true }
            { name = "Sleep" clip = "Sleep" length = 3 loop = true }
            { name = "Attack" clip = "Attack" length = 0.8 loop = true }
            { name = "Dead" clip = "Dead" length = 1.5 loop = false }
        ]
        transitions = [
            { from = "*" to = "Dead" conditions = [ { parameter = "IsDead" mode = "true" } ] }
            { from = "*" to = "Attack" conditions = [ { parameter = "Attacking" mode = "true" } { parameter = "IsDead" mode = "false" } ] }
            { from = "*" to = "Sleep" conditions = [ { parameter = "Sleeping" mode = "true" } { parameter = "IsDead" mode = "false" } ] }
            { from = "*" to = "Run" conditions = [ { parameter = "Running" mode = "true" } { parameter = "Sleeping" mode = "false" } { parameter = "Attacking" mode = "false" } { parameter = "IsDead" mode = "false" } ] }
            { from = "*" to = "Walk" conditions = [ { parameter = "Walking" mode = "true" } { parameter = "IsDead" mode = "false" } ] }
            { from = "*" to = "Idle" conditions = [ { parameter = "Idle" mode = "true" } { parameter = "Sleeping" mode = "false" } { parameter = "Attacking" mode = "false" } { parameter = "IsDead" mode = "false" } ] }
        ]
    }
    EnemyAI {
        ExclamationMark = @Guard/Exclamation
        QuestionMark = @Guard/Question
        SleepBuzZ = @Guard/Sleep
    }
    # Maroon, broad and capped: a guard reads apart from the player at a glance.
    FigureRenderer { body = "#8c2d2d" head = "#d9b08c" marker = "#ffd75a" height = 1.9 radius = 0.36
                     accessory = "cap" accessory_color = "#15181f" }

    # Solid only once the guard is dead.
    object Corpse {
        BoxCollider { enabled = false center = (0, 0.3, 0) size = (0.7, 0.6, 1.9) }
    }
    object Exclamation {
        active = false
        HeadMark { mark = "alert" height = 2.6 size = 0.6 }
    }
    object Question {
        active = false
        HeadMark { mark = "question" height = 2.6 size = 0.6 }
    }
    # Shown over a sleeping guard (see SleepingGuard.tpl).
    object Sleep {
        active = false
        position = (0.3, 1.4, 0)
        # Pointing at the sleeper lying on the floor.
        WorldLabel { text = "z Z" color = "#c9d8ff" backdrop = "#1b2230d8" offset = (0, -0.9, 0) }
    }
}
