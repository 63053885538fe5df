# The strip that shows a level's hint when it starts; the level's LevelText fills in
# the text and shows it.
object StartHelp {
    active = false
    RectTransform { anchor = (0.5, 0.22) size = (640, 72) }
    Image { color = (0, 0, 0, 0.55) }
    object Text {
        RectTransform { size = (-28, 0) }  # a margin, so a hint of two lines keeps off the strip's ends
        Text { fontSize = 26 }
    }
}
