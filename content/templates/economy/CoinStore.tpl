# The coin store of the main menu: its button, six bomb packs and the skin shop.
object CoinStore {
    RectTransform { size = (0, 0) }
    object Store {
        RectTransform { anchor = (0.5, 0.791) offset = (-125, 0) size = (230, 96) }
        Upright { anchor = (0.5, 0.54) offset = (-125, 0) size = (230, 96) }
        Image { sprite = "button" color = "#c99a1e" }
        Button { onClick = [ { target = @CoinStore/StorePanel, method = "SetActive", bool = true } ] }
        PlayButtonClickSound { }
        object Label { RectTransform { size = (0, 0) } Text { text = "STORE" fontSize = 28 } }
    }
    object StorePanel {
        active = false
        Canvas { sortOrder = 10 }  # over the menu's other buttons
        RectTransform { size = (0, 0) }
        Image { sprite = "panel" color = "#0d1620" }
        StoreController { }
        TapNotice { Message = @CoinStore/StorePanel/PacksHeading:Text Seconds = 3 }
        SkinLockingUnlockingController {
            SkinButtons = [ @"CoinStore/StorePanel/Skins/Slot 0/BuySkin 0":Button @"CoinStore/StorePanel/Skins/Slot 1/BuySkin 1":Button
                            @"CoinStore/StorePanel/Skins/Slot 2/Tag":Button @"CoinStore/StorePanel/Skins/Slot 3/Tag":Button
                            @"CoinStore/StorePanel/Skins/Slot 4/Tag":Button ]
            PriceImage = [ @"CoinStore/StorePanel/Skins/Slot 0/BuySkin 0" @"CoinStore/StorePanel/Skins/Slot 1/BuySkin 1"
                           @"CoinStore/StorePanel/Skins/Slot 2/Tag" @"CoinStore/StorePanel/Skins/Slot 3/Tag"
                           @"CoinStore/StorePanel/Skins/Slot 4/Tag" ]
        }
        # Left of the banner the menu shows at the top.
        # On an upright screen the banner spans the top: the title and BACK go below it.
        object Title { RectTransform { anchor = (0, 0) pivot = (0, 0) offset = (24, 14) size = (260, 56) }
                       Upright { anchor = (0, 0) pivot = (0, 0) offset = (24, 70) size = (260, 56) } Text { text = "STORE" fontSize = 40 alignment = 0 } }
        object Wallet {
            RectTransform { anchor = (0.5, 0) offset = (0, 92) size = (900, 34) }
            Upright { anchor = (0.5, 0) offset = (0, 190) size = (680, 34) }
            object Coins { RectTransform { anchor = (0.17, 0.5) size = (280, 34) } Upright { anchor = (0.17, 0.5) size = (220, 34) } Text { text = "Coins =  0" fontSize = 24 color = "#ffd75a" } InHandText { counter = "coins" } }
            object Bombs { RectTransform { anchor = (0.5, 0.5) size = (280, 34) } Upright { anchor = (0.5, 0.5) size = (220, 34) } Text { text = "C1_Bomb =  0" fontSize = 24 } InHandText { counter = "simple" } }
            object C4Bombs { RectTransform { anchor = (0.83, 0.5) size = (280, 34) } Upright { anchor = (0.83, 0.5) size = (220, 34) } Text { text = "C4_Bomb =  0" fontSize = 24 } InHandText { counter = "c4" } }
        }
        object PacksHeading { RectTransform { anchor = (0.5, 0) offset = (0, 136) size = (600, 30) }
                              Upright { anchor = (0.5, 0) offset = (0, 230) size = (680, 52) } Text { text = "BOMB PACKS" fontSize = 24 color = "#9fb3c8" } }
        object "Pack 0" {
            RectTransform { anchor = (0.5, 0) offset = (-510, 210) size = (196, 96) }
            Upright { anchor = (0.5, 0) offset = (-225, 308) size = (210, 96) }
            Image { sprite = "button" color = "#d0643a" }
            Button { onClick = [ { target = @CoinStore/StorePanel:StoreController, method = "ClickEvents", int = 0 } ] }
            PlayButtonClickSound { }
            object What { RectTransform { anchor = (0.5, 0.32) size = (0, 36) } Text { text = "5 BOMBS" fontSize = 28 } }
            object Price { RectTransform { anchor = (0.5, 0.74) size = (0, 30) } Text { text = "2000 coins" fontSize = 24 color = "#ffe9a0" } PriceText { price = 2000 } }
        }
        object "Pack 1" {
            RectTransform { anchor = (0.5, 0) offset = (-306, 210) size = (196, 96) }
            Upright { anchor = (0.5, 0) offset = (0, 308) size = (210, 96) }
            Image { sprite = "button" color = "#d0643a" }
            Button { onClick = [ { target = @CoinStore/StorePanel:StoreController, method = "ClickEvents", int = 1 } ] }
            PlayButtonClickSound { }
            object What { RectTransform { anchor = (0.5, 0.32) size = (0, 36) } Text { text = "20 BOMBS" fontSize = 28 } }
            object Price { RectTransform { anchor = (0.5, 0.74) size = (0, 30) } Text { text = "6000 coins" fontSize = 24 color = "#ffe9a0" } PriceText { price = 6000 } }
        }
        object "Pack 2" {
            RectTransform { anchor = (0.5, 0) offset = (-102, 210) size = (196, 96) }
            Upright { anchor = (0.5, 0) offset = (225, 308) size = (210, 96) }
            Image { sprite = "button" color = "#d0643a" }
            Button { onClick = [ { target = @CoinStore/StorePanel:StoreController, method = "ClickEvents", int = 2 } ] }
            PlayButtonClickSound { }
            object What { RectTransform { anchor = (0.5, 0.32) size = (0, 36) } Text { text = "50 BOMBS" fontSize = 28 } }
            object Price { RectTransform { anchor = (0.5, 0.74) size = (0, 30) } Text { text = "10000 coins" fontSize = 24 color = "#ffe9a0" } PriceText { price = 10000 } }
        }
        object "Pack 3" {
            RectTransform { anchor = (0.5, 0) offset = (102, 210) size = (196, 96) }
            Upright { anchor = (0.5, 0) offset = (-225, 416) size = (210, 96) }
            Image { sprite = "button" color = "#b33a3a" }
            Button { onClick = [ { target = @CoinStore/StorePanel:StoreController, method = "ClickEvents", int = 3 } ] }
            PlayButtonClickSound { }
            object What { RectTransform { anchor = (0.5, 0.32) size = (0, 36) } Text { text = "5 C4" fontSize = 28 } }
            object Price { RectTransform { anchor = (0.5, 0.74) size = (0, 30) } Text { text = "4000 coins" fontSize = 24 color = "#ffe9a0" } PriceText { price = 4000 } }
        }
        object "Pack 4" {
            RectTransform { anchor = (0.5, 0) offset = (306, 210) size = (196, 96) }
            Upright { anchor = (0.5, 0) offset = (0, 416) size = (210, 96) }
            Image { sprite = "button" color = "#b33a3a" }
            Button { onClick = [ { target = @CoinStore/StorePanel:StoreController, method = "ClickEvents", int = 4 } ] }
            PlayButtonClickSound { }
            object What { RectTransform { anchor = (0.5, 0.32) size = (0, 36) } Text { text = "20 C4" fontSize = 28 } }
            object Price { RectTransform { anchor = (0.5, 0.74) size = (0, 30) } Text { text = "12000 coins" fontSize = 24 color = "#ffe9a0" } PriceText { price = 12000 } }
        }
        object "Pack 5" {
            RectTransform { anchor = (0.5, 0) offset = (510, 210) size = (196, 96) }
            Upright { anchor = (0.5, 0) offset = (225, 416) size = (210, 96) }
            Image { sprite = "button" color = "#b33a3a" }
            Button { onClick = [ { target = @CoinStore/StorePanel:StoreController, method = "ClickEvents", int = 5 } ] }
            PlayButtonClickSound { }
            object What { RectTransform { anchor = (0.5, 0.32) size = (0, 36) } Text { text = "50 C4" fontSize = 28 } }
            object Price { RectTransform { anchor = (0.5, 0.74) size = (0, 30) } Text { text = "20000 coins" fontSize = 24 color = "#ffe9a0" } PriceText { price = 20000 } }
        }
        object SkinsHeading { RectTransform { anchor = (0.5, 0) offset = (0, 290) size = (600, 30) }
                              Upright { anchor = (0.5, 0) offset = (0, 490) size = (680, 30) } Text { text = "SKINS" fontSize = 24 color = "#9fb3c8" } }
        object Skins {
            RectTransform { anchor = (0.5, 0) pivot = (0.5, 0) offset = (0, 310) size = (1100, 320) }
            Upright { anchor = (0.5, 0) pivot = (0.5, 0) offset = (0, 520) size = (680, 660) columns = 3 }
            GridLayoutGroup { cellSize = (200, 312) spacing = (20, 20) constraintCount = 5 padding = (10, 4) }
            object "Slot 0" {
                RectTransform { size = (200, 312) }
                Image { sprite = "panel" color = "#1d2a3a" }
                instance "templates/economy/skins/SkinPreview1.tpl" as Preview { RectTransform { anchor = (0.5, 0.25) } }
                object Name { RectTransform { anchor = (0.5, 0.52) size = (190, 32) } Text { text = "COURIER" fontSize = 26 } }
                object Owned { RectTransform { anchor = (0.5, 0.8) size = (190, 34) } Text { text = "OWNED" fontSize = 24 color = "#7fd08f" } }
                object "BuySkin 0" {
                    RectTransform { anchor = (0.5, 0.8) size = (180, 96) }
                    Image { sprite = "button" color = "#c99a1e" }
                    Button { onClick = [ { target = @CoinStore/StorePanel:SkinLockingUnlockingController, method = "SkinClickEvents", int = 0 } ] }
                    PlayButtonClickSound { }
                    object Label { RectTransform { size = (0, 0) } Text { text = "10000 coins" fontSize = 24 } PriceText { price = 10000 } }
                }
            }
            object "Slot 1" {
                RectTransform { size = (200, 312) }
                Image { sprite = "panel" color = "#1d2a3a" }
                instance "templates/economy/skins/SkinPreview2.tpl" as Preview { RectTransform { anchor = (0.5, 0.25) } }
                object Name { RectTransform { anchor = (0.5, 0.52) size = (190, 32) } Text { text = "HIKER" fontSize = 26 } }
                object Owned { RectTransform { anchor = (0.5, 0.8) size = (190, 34) } Text { text = "OWNED" fontSize = 24 color = "#7fd08f" } }
                object "BuySkin 1" {
                    RectTransform { anchor = (0.5, 0.8) size = (180, 96) }
                    Image { sprite = "button" color = "#c99a1e" }
                    Button { onClick = [ { target = @CoinStore/StorePanel:SkinLockingUnlockingController, method = "SkinClickEvents", int = 1 } ] }
                    PlayButtonClickSound { }
                    object Label { RectTransform { size = (0, 0) } Text { text = "15000 coins" fontSize = 24 } PriceText { price = 15000 } }
                }
            }
            object "Slot 2" {
                RectTransform { size = (200, 312) }
                Image { sprite = "panel" color = "#1d2a3a" }
                instance "templates/economy/skins/SkinPreview3.tpl" as Preview { RectTransform { anchor = (0.5, 0.25) } }
                object Name { RectTransform { anchor = (0.5, 0.52) size = (190, 32) } Text { text = "PUNK" fontSize = 26 } }
                object Owned { RectTransform { anchor = (0.5, 0.8) size = (190, 34) } Text { text = "OWNED" fontSize = 24 color = "#7fd08f" } }
                object Tag {
                    RectTransform { anchor = (0.5, 0.8) size = (180, 96) }
                    Image { sprite = "button" color = "#5d6b7a" }
                    Button { }
                    object Label { RectTransform { size = (0, 0) } Text { text = "FREE" fontSize = 26 } }
                }
            }
            object "Slot 3" {
                RectTransform { size = (200, 312) }
                Image { sprite = "panel" color = "#1d2a3a" }
                instance "templates/economy/skins/SkinPreview4.tpl" as Preview { RectTransform { anchor = (0.5, 0.25) } }
                object Name { RectTransform { anchor = (0.5, 0.52) size = (190, 32) } Text { text = "IMP" fontSize = 26 } }
                object Owned { RectTransform { anchor = (0.5, 0.8) size = (190, 34) } Text { text = "OWNED" fontSize = 24 color = "#7fd08f" } }
                object Tag {
                    RectTransform { anchor = (0.5, 0.8) size = (180, 96) }
                    Image { sprite = "button" color = "#5d6b7a" }
                    Button { }
                    object Label { RectTransform { size = (0, 0) } Text { text = "FREE" fontSize = 26 } }
                }
            }
            object "Slot 4" {
                RectTransform { size = (200, 312) }
                Image { sprite = "panel" color = "#1d2a3a" }
                instance "templates/economy/skins/SkinPreview5.tpl" as Preview { RectTransform { anchor = (0.5, 0.25) } }
                object Name { RectTransform { anchor = (0.5, 0.52) size = (190, 32) } Text { text = "ANGEL" fontSize = 26 } }
                object Owned { RectTransform { anchor = (0.5, 0.8) size = (190, 34) } Text { text = "OWNED" fontSize = 24 color = "#7fd08f" } }
                object Tag {
                    RectTransform { anchor = (0.5, 0.8) size = (180, 96) }
                    Image { sprite = "button" color = "#5d6b7a" }
                    Button { }
                    object Label { RectTransform { size = (0, 0) } Text { text = "FREE" fontSize = 26 } }
                }
            }
        }
        object Hint { RectTransform { anchor = (0.5, 1) offset = (0, -50) size = (1200, 60) }
                      Upright { anchor = (0.5, 1) offset = (0, -140) size = (680, 96) } Text { text = "Prices in black need more coins. Wear a skin you own from the SKINS button in a level." fontSize = 24 color = "#9fb3c8" } }
        object CloseStore {
            RectTransform { anchor = (1, 0) pivot = (1, 0) offset = (-16, 8) size = (150, 96) }
            Upright { anchor = (1, 0) pivot = (1, 0) offset = (-16, 58) size = (150, 96) }
            Image { sprite = "button" color = "#8a8f98" }
            Button { onClick = [ { target = @CoinStore/StorePanel, method = "SetActive", bool = false } ] }
            PlayButtonClickSound { }
            object Label { RectTransform { size = (0, 0) } Text { text = "BACK" fontSize = 28 } }
        }
    }
}
