# The loading panel with its bar; a scene's loader points at its children.
object LoadingPanel {
    active = false
    RectTransform { size = (0, 0) }
    Image { sprite = "panel" color = "#0f1720ff" }
    object Title {
        RectTransform { anchor = (0.5, 0.35) size = (-40, 80) }
        Text { text = "QUIETSTEP" fontSize = 64 color = "#e8eef5" }
    }
    object LoadingBar {
        RectTransform { anchor = (0.5, 0.7) size = (640, 28) }
        Slider { minValue = 0 maxValue = 1 interactable = false }
    }
    object LoadingText {
        RectTransform { anchor = (0.5, 0.78) size = (400, 40) }
        Text { text = "Loading..." fontSize = 26 color = "#b9c6d3" }
    }
}
