# How skin 3 (punk) looks in menus: the body colour and gear its figure wears in a level.
object SkinPreview3 {
    RectTransform { size = (70, 90) }
    object Body { RectTransform { anchor = (0.5, 0.7) offset = (0, 0) size = (34, 46) } Image { sprite = "button" color = "#1f1f24" } }
    object Head { RectTransform { anchor = (0.5, 0.3) offset = (0, 0) size = (30, 30) } Image { sprite = "circle" color = "#e6bd99" } }
    object Visor { RectTransform { anchor = (0.5, 0.3) offset = (0, 3) size = (24, 7) } Image { sprite = "button" color = "#18202a" } }
    object Crest { RectTransform { anchor = (0.5, 0.3) offset = (0, -20) size = (8, 22) } Image { sprite = "button" color = "#fa339e" } }
}
