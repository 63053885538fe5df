# The level selection's promotion panel: in the bottom strip's right corner, or on an
# upright screen, whose strip holds only the page buttons, in the top corner beside the
# banner's row.
object LevelSelectionPromotion {
    RectTransform { anchor = (1, 1) pivot = (1, 1) offset = (-12, -12) size = (250, 96) }
    Upright { anchor = (1, 0) pivot = (1, 0) offset = (-12, 56) size = (250, 96) }
    object Label {
        RectTransform { anchor = (0, 0.5) pivot = (0, 0.5) size = (140, 60) }
        Text { text = "More games" fontSize = 24 color = "#d8e2ee" alignment = 2 }
    }
    # Starts without children: the panel fills it once.
    object Games {
        RectTransform { anchor = (1, 0.5) pivot = (1, 0.5) size = (96, 96) }
        DynamicDataHandler_levelSelectionAD { }
    }
}
