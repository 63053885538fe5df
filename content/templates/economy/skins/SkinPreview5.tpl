# How skin 5 (angel) looks in menus: the body colour and gear its figure wears in a level.
object SkinPreview5 {
    RectTransform { size = (70, 90) }
    object Body { RectTransform { anchor = (0.5, 0.7) offset = (0, 0) size = (40, 46) } Image { sprite = "button" color = "#f5f5eb" } }
    object Head { RectTransform { anchor = (0.5, 0.3) offset = (0, 0) size = (30, 30) } Image { sprite = "circle" color = "#f5d6b3" } }
    object Visor { RectTransform { anchor = (0.5, 0.3) offset = (0, 3) size = (24, 7) } Image { sprite = "button" color = "#18202a" } }
    object Halo { RectTransform { anchor = (0.5, 0.3) offset = (0, -24) size = (30, 30) } Image { sprite = "ring" color = "#ffd940" } }
}
