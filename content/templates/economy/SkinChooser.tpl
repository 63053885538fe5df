# The gameplay scene's skin chooser: a SKINS button opens a row of the six skins; the
# ones the player owns can be worn. The player's figure (PlayerMesh) is the scene's.
object SkinChooser {
    RectTransform { size = (0, 0) }
    SkinHandlerInGamePlay {
        PlayerSkin = "PlayerSkin"
        PlayerSkins = [ { name = "Skin0" texture = "" } { name = "Skin1" texture = "stripes" } { name = "Skin2" texture = "checker" } { name = "Skin3" texture = "grid" } { name = "Skin4" texture = "" } { name = "Skin5" texture = "" } ]
        PlayerMeshes = [ 0 1 2 3 4 5 ]
        SkinButtons = [ @"SkinChooser/Row/Skin 0":Button @"SkinChooser/Row/Skin 1":Button @"SkinChooser/Row/Skin 2":Button @"SkinChooser/Row/Skin 3":Button @"SkinChooser/Row/Skin 4":Button @"SkinChooser/Row/Skin 5":Button ]
    }
    TapNotice { Message = @SkinChooser/Row/Hint:Text Seconds = 3 }
    SkinWornMark {
        SkinButtons = [ @"SkinChooser/Row/Skin 0":Button @"SkinChooser/Row/Skin 1":Button @"SkinChooser/Row/Skin 2":Button @"SkinChooser/Row/Skin 3":Button @"SkinChooser/Row/Skin 4":Button @"SkinChooser/Row/Skin 5":Button ]
        Mark = @SkinChooser/Row/Worn
    }
    object Skins {
        RectTransform { anchor = (0, 1) pivot = (0, 1) offset = (10, -362) size = (176, 96) }
        Image { sprite = "button" color = "#6a4fb3" }
        KeepOut { }
        Button { onClick = [ { target = @SkinChooser/Row, method = "SetActive", bool = true } ] }
        PlayButtonClickSound { }
        object Label { RectTransform { size = (0, 0) } Text { text = "SKINS" fontSize = 26 } }
    }
    object Row {
        active = false
        # Two rows of three beside the SKINS button, so it fits a phone held upright.
        RectTransform { anchor = (0, 1) pivot = (0, 1) offset = (196, -62) size = (470, 336) }
        Image { sprite = "panel" color = "#0d1620e8" }
        object Hint { RectTransform { anchor = (0, 1) pivot = (0, 1) offset = (12, -6) size = (450, 52) }
                      Text { text = "Dimmed skins are sold in the main menu's store." fontSize = 24 color = "#9fb3c8" alignment = 0 } }
        object "Skin 0" {
            RectTransform { anchor = (0, 0) pivot = (0, 0) offset = (10, 10) size = (104, 130) }
            Image { sprite = "button" color = "#2c3e55" }
            Button { onClick = [ { target = @SkinChooser:SkinHandlerInGamePlay, method = "UpdatePlayerSkin", int = 0 } ]
                     onLockedClick = [ { target = @SkinChooser:TapNotice, method = "Say", string = "Not yours yet: skins are sold in the main menu's STORE" } ] }
            PlayButtonClickSound { }
            instance "templates/economy/skins/SkinPreview0.tpl" as Preview { RectTransform { anchor = (0.5, 0.4) } }
            object Name { RectTransform { anchor = (0.5, 0.88) size = (104, 28) } Text { text = "RUNNER" fontSize = 24 } }
        }
        object "Skin 1" {
            RectTransform { anchor = (0, 0) pivot = (0, 0) offset = (122, 10) size = (104, 130) }
            Image { sprite = "button" color = "#2c3e55" }
            Button { onClick = [ { target = @SkinChooser:SkinHandlerInGamePlay, method = "UpdatePlayerSkin", int = 1 } ]
                     onLockedClick = [ { target = @SkinChooser:TapNotice, method = "Say", string = "Not yours yet: skins are sold in the main menu's STORE" } ] }
            PlayButtonClickSound { }
            instance "templates/economy/skins/SkinPreview1.tpl" as Preview { RectTransform { anchor = (0.5, 0.4) } }
            object Name { RectTransform { anchor = (0.5, 0.88) size = (104, 28) } Text { text = "COURIER" fontSize = 24 } }
        }
        object "Skin 2" {
            RectTransform { anchor = (0, 0) pivot = (0, 0) offset = (234, 10) size = (104, 130) }
            Image { sprite = "button" color = "#2c3e55" }
            Button { onClick = [ { target = @SkinChooser:SkinHandlerInGamePlay, method = "UpdatePlayerSkin", int = 2 } ]
                     onLockedClick = [ { target = @SkinChooser:TapNotice, method = "Say", string = "Not yours yet: skins are sold in the main menu's STORE" } ] }
            PlayButtonClickSound { }
            instance "templates/economy/skins/SkinPreview2.tpl" as Preview { RectTransform { anchor = (0.5, 0.4) } }
            object Name { RectTransform { anchor = (0.5, 0.88) size = (104, 28) } Text { text = "HIKER" fontSize = 24 } }
        }
        object "Skin 3" {
            RectTransform { anchor = (0, 0) pivot = (0, 0) offset = (10, 148) size = (104, 130) }
            Image { sprite = "button" color = "#2c3e55" }
            Button { onClick = [ { target = @SkinChooser:SkinHandlerInGamePlay, method = "UpdatePlayerSkin", int = 3 } ]
                     onLockedClick = [ { target = @SkinChooser:TapNotice, method = "Say", string = "Not yours yet: skins are sold in the main menu's STORE" } ] }
            PlayButtonClickSound { }
            instance "templates/economy/skins/SkinPreview3.tpl" as Preview { RectTransform { anchor = (0.5, 0.4) } }
            object Name { RectTransform { anchor = (0.5, 0.88) size = (104, 28) } Text { text = "PUNK" fontSize = 24 } }
        }
        object "Skin 4" {
            RectTransform { anchor = (0, 0) pivot = (0, 0) offset = (122, 148) size = (104, 130) }
            Image { sprite = "button" color = "#2c3e55" }
            Button { onClick = [ { target = @SkinChooser:SkinHandlerInGamePlay, method = "UpdatePlayerSkin", int = 4 } ]
                     onLockedClick = [ { target = @SkinChooser:TapNotice, method = "Say", string = "Not yours yet: skins are sold in the main menu's STORE" } ] }
            PlayButtonClickSound { }
            instance "templates/economy/skins/SkinPreview4.tpl" as Preview { RectTransform { anchor = (0.5, 0.4) } }
            object Name { RectTransform { anchor = (0.5, 0.88) size = (104, 28) } Text { text = "IMP" fontSize = 24 } }
        }
        object "Skin 5" {
            RectTransform { anchor = (0, 0) pivot = (0, 0) offset = (234, 148) size = (104, 130) }
            Image { sprite = "button" color = "#2c3e55" }
            Button { onClick = [ { target = @SkinChooser:SkinHandlerInGamePlay, method = "UpdatePlayerSkin", int = 5 } ]
                     onLockedClick = [ { target = @SkinChooser:TapNotice, method = "Say", string = "Not yours yet: skins are sold in the main menu's STORE" } ] }
            PlayButtonClickSound { }
            instance "templates/economy/skins/SkinPreview5.tpl" as Preview { RectTransform { anchor = (0.5, 0.4) } }
            object Name { RectTransform { anchor = (0.5, 0.88) size = (104, 28) } Text { text = "ANGEL" fontSize = 24 } }
        }
        # The frame over the skin being worn; it moves to the button of each one chosen.
        object Worn {
            active = false
            RectTransform { size = (0, 0) }
            Image { sprite = "frame" color = "#ffd75a" }
        }
        object CloseSkins {
            RectTransform { anchor = (1, 0) pivot = (1, 0) offset = (-10, 10) size = (100, 96) }
            Image { sprite = "button" color = "#8a8f98" }
            Button { onClick = [ { target = @SkinChooser/Row, method = "SetActive", bool = false } ] }
            PlayButtonClickSound { }
            object Label { RectTransform { size = (0, 0) } Text { text = "DONE" fontSize = 24 } }
        }
    }
}
