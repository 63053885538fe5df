# One button of the level grid; the grid writes its number and level index.
object LevelButton {
    RectTransform { size = (56, 56) }
    Image { sprite = "level-unlocked" color = "#ffffff" }
    Button { onClick = [ { target = @LevelButton:LevelNo, method = "SelectedLevNoIs" } ]
             onLockedClick = [ { target = @LevelButton:LevelNo, method = "LockedLevelTapped" } ] }
    PlayButtonClickSound { }
    LevelNo { }
    object Number {
        RectTransform { size = (0, 0) }
        Text { text = "1" fontSize = 22 color = "#10202e" }
    }
}
