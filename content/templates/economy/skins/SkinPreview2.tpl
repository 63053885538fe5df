# How skin 2 (hiker) looks in menus: the body colour and gear its figure wears in a level.
object SkinPreview2 {
    RectTransform { size = (70, 90) }
    object Backpack { RectTransform { anchor = (0.5, 0.66) offset = (-27, 0) size = (16, 38) } Image { sprite = "button" color = "#805229" } }
    object Body { RectTransform { anchor = (0.5, 0.7) offset = (0, 0) size = (48, 46) } Image { sprite = "button" color = "#479e42" } }
    object Head { RectTransform { anchor = (0.5, 0.3) offset = (0, 0) size = (30, 30) } Image { sprite = "circle" color = "#edc79e" } }
    object Visor { RectTransform { anchor = (0.5, 0.3) offset = (0, 3) size = (24, 7) } Image { sprite = "button" color = "#18202a" } }
}
