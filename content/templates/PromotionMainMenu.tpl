# The main menu's promotion: the placement panel (games the data file marks for the
# main menu), a box rotating every promoted game, and a featured game that pops up
# once its icon is in, with a close button.
object Promotions {
    RectTransform { size = (0, 0) }

    object MoreGames {
        RectTransform { anchor = (0.13, 0.42) size = (190, 226) }
        # An upright screen has no room beside the menu's buttons: both panels go under them.
        Upright { anchor = (0.5, 0) offset = (-120, 994) size = (190, 226) }
        Image { sprite = "panel" color = "#0d1620c0" }
        object Label {
            RectTransform { anchor = (0.5, 0) pivot = (0.5, 0) offset = (0, 6) size = (190, 30) }
            Text { text = "MORE GAMES" fontSize = 24 color = "#d8e2ee" }
        }
        # Starts without children: the panel fills it once.
        object Games {
            RectTransform { anchor = (0.5, 1) pivot = (0.5, 1) offset = (0, -14) size = (166, 166) }
            DynamicDataHandler_mainMenuAD { }
        }
    }

    object OurGames {
        RectTransform { anchor = (0.87, 0.42) size = (190, 226) }
        Upright { anchor = (0.5, 0) offset = (120, 994) size = (190, 226) }
        Image { sprite = "panel" color = "#0d1620c0" }
        object Label {
            RectTransform { anchor = (0.5, 0) pivot = (0.5, 0) offset = (0, 6) size = (190, 30) }
            Text { text = "OUR GAMES" fontSize = 24 color = "#d8e2ee" }
        }
        object Games {
            RectTransform { anchor = (0.5, 1) pivot = (0.5, 1) offset = (0, -14) size = (166, 166) }
            ItemPromotionGame { mode = "Dynamic" }
        }
    }

    # Three children of its own; the featured copy is put first, behind them.
    object Featured {
        RectTransform { anchor = (0, 1) pivot = (0, 1) offset = (24, -24) size = (200, 200) }
        CanvasGroup { alpha = 0 interactable = false blocksRaycasts = false }
        ItemPromotionGame { mode = "Static" parent = @Promotions/Featured:CanvasGroup }
        object Frame {
            RectTransform { size = (0, 0) }
            Image { sprite = "frame" color = "#ffd75a" }
        }
        object Title {
            RectTransform { anchor = (0.5, 1) pivot = (0.5, 1) size = (200, 40) }
            Image { sprite = "panel" color = "#0d1620d0" }
            Text { text = "TRY THIS" fontSize = 24 color = "#ffd75a" }
        }
        object CloseFeatured {
            # A finger's size, on the corner so it covers little of the game's icon.
            RectTransform { anchor = (1, 0) pivot = (0.5, 0.5) offset = (-10, 10) size = (96, 96) }
            Image { sprite = "button" color = "#8a8f98" }
            Button { onClick = [ { target = @Promotions/Featured:ItemPromotionGame, method = "OnExit" } ] }
            object Label { RectTransform { size = (0, 0) } Text { text = "X" fontSize = 36 } }
        }
    }
}
