# A CCTV laser: a camera on a post whose beam runs along the post's forward axis (+Z)
# at chest height and ends whoever crosses it. Turn the instance to aim it; a switch
# cuts it by switching this object off.
object CCTVLaser {
    object Post {
        position = (0, 0.55, 0)
        MeshRenderer { mesh = "cylinder" size = (0.16, 1.1, 0.16) color = "#3a3f47" }
    }
    # Hatched yellow and black, as blast traps are hatched, and the beam banded: a danger
    # by its look, not by its red alone.
    object Camera {
        position = (0, 1.15, -0.05)
        MeshRenderer { mesh = "box" size = (0.3, 0.24, 0.42) color = "#f0c028" pattern = "stripes" pattern_repeats = 0.25 }
        object Lens {
            position = (0, 0, 0.22)
            MeshRenderer { mesh = "sphere" size = (0.14, 0.14, 0.06) color = "#ff3b2f" cast_shadows = false }
        }
    }
    object Beam {
        position = (0, 1.15, 0.24)
        Laser { }
        LineRenderer { width = 0.16 color = "#ff2a1f" texture = "dashes" repeat_length = 0.8 scroll_speed = 0.5 focus = true }
    }
}
