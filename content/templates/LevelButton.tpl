# One button of the level grid; the grid writes its number and level index.
object LevelButton {
    RectTransform { size = (100, 100) }
    Image { sprite = "level-unlocked" color = "#ffffff" }
    Button { onClick = [ { target = @LevelButton:LevelNo, method = "SelectedLevNoIs" } ]
             onLockedClick = [ { target = @LevelButton:LevelNo, method = "LockedLevelTapped" } ] }
    PlayButtonClickSound { }
    LevelNo { }
    object Number {
        RectTransform { size = (0, 0) }
        Text { text = "1" fontSize = 34 color = "#10202e" }
    }
    # Set by the grid: a tick on a won stage, a gold frame round the one to play next,
    # told apart by shape as well as colour.
    object Won {
        active = false
        RectTransform { anchor = (1, 0) pivot = (1, 0) offset = (-4, 4) size = (28, 28) }
        Image { sprite = "tick" color = "#1f8a4c" }
    }
    object Current {
        active = false
        RectTransform { size = (-2, -2) }
        Image { sprite = "frame" color = "#e0a000" }
    }
}
