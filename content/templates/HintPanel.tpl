# The strip that shows a level's hint when it starts; the level's LevelText fills in
# the text and shows it.
object StartHelp {
    active = false
    RectTransform { anchor = (0.5, 0.22) size = (640, 60) }
    Image { color = (0, 0, 0, 0.55) }
    object Text {
        RectTransform { size = (0, 0) }
        Text { fontSize = 26 }
    }
}
