# A tornado: it travels its waypoints in a loop and sweeps away the player it touches.
#   t1: Waypoints = 1 2 3 4
# Set IsPlayerFollowing = true for one that hunts the player instead. Its speed is the
# agent's and TornadoAI's (the same number, 2 m/s here).
object Tornado {
    Rigidbody { mass = 50 useGravity = false freezeRotationX = true freezeRotationY = true freezeRotationZ = true }
    SphereCollider { isTrigger = true radius = 0.8 center = (0, 1, 0) }
    NavMeshAgent { speed = 2 angularSpeed = 0 acceleration = 20 stoppingDistance = 0 updateRotation = false }
    TornadoAI { Speed = 2 TornadoCamera = @Tornado/Camera TornadoPlayer = @Tornado/Caught }
    TornadoFunnel { }
    object Debris {
        position = (0, 0.3, 0)
        ParticleSystem { kind = "smoke" loop = true rate = 14 lifetime = 1.0 speed = 1.4 size = 0.4 color = "#8a7f6c" }
    }
    # The player caught in the funnel, spinning as it goes, in the skin the player wears.
    object Caught {
        active = false
        position = (0, 1.3, 0)
        RotateHurdles { yAngle = 14 }
        object Figure {
            position = (0.55, 0, 0)
            rotation = (0, 0, 65)
            FigureRenderer { material = "PlayerSkin" pose_from_animator = false height = 1.2 radius = 0.22 }
            SkinUpdates { PlayerMeshes = [ 0 1 2 3 4 5 ] }
        }
    }
    # Close on the funnel, from where the game's camera looks; it follows the tornado.
    object Camera {
        active = false
        position = (6.4, 6.2, -6.8)
        rotation = (29.1, -43.3, 0)
        OrthoCamera { orthographic_size = 4.5 depth = 1 }
    }
}
