# The level selection's promotion panel, in the heading strip's right corner.
object LevelSelectionPromotion {
    RectTransform { anchor = (1, 0) pivot = (1, 0) offset = (-12, 4) size = (200, 50) }
    object Label {
        RectTransform { anchor = (0, 0.5) pivot = (0, 0.5) size = (140, 30) }
        Text { text = "More games" fontSize = 18 color = "#d8e2ee" alignment = 2 }
    }
    # Starts without children: the panel fills it once.
    object Games {
        RectTransform { anchor = (1, 0.5) pivot = (1, 0.5) size = (48, 48) }
        DynamicDataHandler_levelSelectionAD { }
    }
}
