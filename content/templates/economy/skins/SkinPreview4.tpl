# How skin 4 (imp) looks in menus: the body colour and gear its figure wears in a level.
object SkinPreview4 {
    RectTransform { size = (70, 90) }
    object Body { RectTransform { anchor = (0.5, 0.7) offset = (0, 0) size = (40, 46) } Image { sprite = "button" color = "#c71f24" } }
    object Head { RectTransform { anchor = (0.5, 0.3) offset = (0, 0) size = (30, 30) } Image { sprite = "circle" color = "#e0594d" } }
    object Visor { RectTransform { anchor = (0.5, 0.3) offset = (0, 3) size = (24, 7) } Image { sprite = "button" color = "#18202a" } }
    object LeftHorn { RectTransform { anchor = (0.5, 0.3) offset = (-10, -17) size = (6, 14) } Image { sprite = "button" color = "#f2ebcc" } }
    object RightHorn { RectTransform { anchor = (0.5, 0.3) offset = (10, -17) size = (6, 14) } Image { sprite = "button" color = "#f2ebcc" } }
}
