# The strip that shows a level's hint when it starts; the level's LevelText fills in
# the text and shows it.
object StartHelp {
    active = false
    RectTransform { anchor = (0.5, 0) pivot = (0.5, 0) offset = (0, 118) size = (680, 76) }
    Image { color = (0, 0, 0, 0.55) }
    KeepOut { }
    object Text {
        RectTransform { size = (-28, 0) }  # a margin, so a hint of two lines keeps off the strip's ends
        Text { fontSize = 26 }
    }
}
