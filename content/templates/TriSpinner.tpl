# Three spinning ornaments on a bar: the left turns about its up axis, the middle
# about its forward axis and the right about its right axis, in step with the clock.
object TriSpinner {
    RotateFromAtoB_ThenBtoA { left = @TriSpinner/Left middle = @TriSpinner/Middle right = @TriSpinner/Right }
    object Bar {
        position = (0, 1.6, 0)
        MeshRenderer { mesh = "box" size = (3.4, 0.12, 0.12) color = "#3a3f47" }
    }
    object Left {
        position = (-1.4, 1.6, 0)
        MeshRenderer { mesh = "box" size = (0.7, 0.2, 0.2) color = "#e0a030" }
    }
    object Middle {
        position = (0, 1.6, 0)
        MeshRenderer { mesh = "box" size = (0.2, 0.7, 0.2) color = "#30b0e0" }
    }
    object Right {
        position = (1.4, 1.6, 0)
        MeshRenderer { mesh = "box" size = (0.2, 0.2, 0.7) color = "#e04070" }
    }
}
