# The pause screen's promotion panel, beside the pause box.
object PausePromotion {
    RectTransform { offset = (400, 0) size = (180, 216) }
    # Below the pause box on an upright screen, beside it on a wide one.
    Upright { offset = (0, 340) size = (180, 216) }
    Image { sprite = "panel" color = "#1d2a3a" }
    object Label {
        RectTransform { anchor = (0.5, 0) pivot = (0.5, 0) offset = (0, 6) size = (180, 30) }
        Text { text = "MORE GAMES" fontSize = 24 color = "#d8e2ee" }
    }
    # Starts without children: the panel fills it once.
    object Games {
        RectTransform { anchor = (0.5, 1) pivot = (0.5, 1) offset = (0, -14) size = (156, 156) }
        DynamicDataHandler_gamePauseAD { }
    }
}
