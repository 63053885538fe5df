# How skin 1 (courier) looks in menus: the body colour and gear its figure wears in a level.
object SkinPreview1 {
    RectTransform { size = (70, 90) }
    object Body { RectTransform { anchor = (0.5, 0.7) offset = (0, 0) size = (40, 46) } Image { sprite = "button" color = "#f28c1f" } }
    object Head { RectTransform { anchor = (0.5, 0.3) offset = (0, 0) size = (30, 30) } Image { sprite = "circle" color = "#b88561" } }
    object Visor { RectTransform { anchor = (0.5, 0.3) offset = (0, 3) size = (24, 7) } Image { sprite = "button" color = "#18202a" } }
    object Cap { RectTransform { anchor = (0.5, 0.3) offset = (0, -10) size = (32, 12) } Image { sprite = "button" color = "#d9261f" } }
    object Peak { RectTransform { anchor = (0.5, 0.3) offset = (14, -5) size = (14, 6) } Image { sprite = "button" color = "#d9261f" } }
}
