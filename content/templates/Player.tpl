# The player character: moved by the joystick through its rigid body, seen by guards
# through its detection sphere.
object Player {
    tag = "Player"
    Rigidbody { mass = 60 freezeRotationX = true freezeRotationY = true freezeRotationZ = true }
    BoxCollider { center = (0, 0.9, 0) size = (0.6, 1.8, 0.6) }
    # The follow camera keeps the figure, feet to head, clear of the HUD.
    CameraWatch { height = 0.9 radius = 0.8 }
    # World labels keep off the figure while they have room elsewhere.
    LabelClear { height = 0.9 radius = 0.8 }
    # Its speed is the movement modes' (PlayerCharacterAnimator), set as the player moves.
    CharacterMotor { enabled = false }
    CharacterMotorBody { }
    Animator {
        parameters = [
            { name = "Speed" kind = "float" value = 0 }
            { name = "Vertical" kind = "float" value = 0 }
            { name = "Horizontal" kind = "float" value = 0 }
            { name = "IsDead" kind = "bool" value = false }
        ]
        states = [
            { name = "Idle" clip = "Idle" length = 2 loop = true }
            # Each foot lands once a cycle: the footstep sounds.
            { name = "Walk" clip = "Walk" length = 1 loop = true
              events = [ { time = 0.25 method = "LeftFootStep" } { time = 0.75 method = "RightFootStep" } ] }
            { name = "Run" clip = "Run" length = 0.7 loop = true
              events = [ { time = 0.25 method = "LeftFootStep" } { time = 0.75 method = "RightFootStep" } ] }
            { name = "Dead" clip = "Dead" length = 1.5 loop = false }
        ]
        transitions = [
            { from = "*" to = "Dead" conditions = [ { parameter = "IsDead" mode = "true" } ] }
            { from = "Idle" to = "Walk" conditions = [ { parameter = "Speed" mode = "greater" threshold = 0.001 } ] }
            { from = "Walk" to = "Idle" conditions = [ { parameter = "Speed" mode = "less" threshold = 0.001 } ] }
            { from = "Walk" to = "Run" conditions = [ { parameter = "Speed" mode = "greater" threshold = 0.9 } ] }
            { from = "Run" to = "Walk" conditions = [ { parameter = "Speed" mode = "less" threshold = 0.9 } ] }
        ]
    }
    # The movement modes: the tilt sets the motor's speed, the detection sphere and the
    # camera's zoom. It also answers the clips' footstep events. Their numbers are the
    # game's rules (CrouchSpeed, RunDetectionRadius, IdleCameraSize, ...): one set here
    # is used, and level-check reports it.
    PlayerCharacterAnimator { PlayerDetectionCircle = @Player/DetectionSphere:SphereCollider }
    PlayerTrailController { TrailObjects = [ @Player/TrailLeft:TrailRenderer @Player/TrailRight:TrailRenderer ] }
    GameOverController {
        PlayerDeathParticle = "templates/DeathParticle.tpl"
        PlayerElectricShortParticle = "templates/ElectricShortParticle.tpl"
        PlayerFireParticle = @Player/Fire
        PlayerSkin = @Player:FigureRenderer
    }
    FigureRenderer { body = "#2f6fd6" head = "#f2cfa8" marker = "#18202a" }
    # The bomb buttons drop bombs where the player stands.
    BombPlacingController { BombPrefab = "templates/SimpleBomb.tpl" BombWithMaxRangePrefab = "templates/C4Bomb.tpl" }

    # A sense, not a body: on the ignore-ray-cast layer, so beams pass through it.
    object DetectionSphere {
        tag = "PlayerDetection"
        layer = 2
        # Its radius is the movement modes', from the start: the ring shows it as it is.
        SphereCollider { isTrigger = true center = (0, 0.5, 0) }
        RingRenderer { color = "#ffffff55" }
    }
    # Volumes inside the body's box that beams count as the player; the box itself is met
    # first by a level beam, so they matter when the body is flattened or switched off.
    object PlayerRunTrigger {
        tag = "PlayerRunTrigger"
        SphereCollider { isTrigger = true radius = 0.25 center = (0, 1.1, 0) }
    }
    object PlayerCrouchTrigger {
        tag = "PlayerCrouchTrigger"
        SphereCollider { isTrigger = true radius = 0.25 center = (0, 1.0, 0) }
    }
    # Power mode's trails, one from each shoulder; dark until a speed pad lights them.
    object TrailLeft {
        position = (-0.28, 1.2, 0)
        TrailRenderer { emitting = false time = 0.45 width = 0.22 color = "#5fe0ffcc" }
    }
    object TrailRight {
        position = (0.28, 1.2, 0)
        TrailRenderer { emitting = false time = 0.45 width = 0.22 color = "#5fe0ffcc" }
    }
    object C4Trigger {
        tag = "Player_c4_BombTrigger"
        SphereCollider { isTrigger = true radius = 0.25 center = (0, 0.9, 0) }
    }
    object Fire {
        active = false
        position = (0, 1, 0)
        ParticleSystem { kind = "fire" loop = true color = "#ff7a1a" }
    }
}
