# Cross-promotion, kept alive across scenes: the installed-apps scan and the promotion
# data service, with the promotion items it makes (hidden; boxes and panels show
# copies). Every scene that can be opened directly carries a copy; the first one stays,
# later copies go before anything under them wakes.
object Promotion {
    crossPromotionStaticData { }
    object InstalledApps {
        CP_InstalledApps { }
    }
    object Service {
        # The items made here stay hidden; they fill this one-point corner, not the screen.
        RectTransform { anchor = (0, 0) pivot = (0, 0) size = (1, 1) }
        InGamePromotion {
            IsGameForEighteenPlusUsers = false
            item_Game = "templates/PromoItem.tpl"
        }
    }
}
