# A decorative beam between two markers; it harms no one. Put the markers where the
# ends should be (children of the instance, or any objects of the level).
object DecorBeam {
    laserScript { startPoint = @DecorBeam/From endPoint = @DecorBeam/To }
    LineRenderer { color = "#58d0ff" scroll_speed = 1.5 }
    object From { position = (-1, 1, 0) }
    object To { position = (1, 1, 0) }
}
