# The magic cards of the level-complete panel: thirty card sets (set N for the level
# the player goes on to), the card templates they deal, the row the cards are laid out
# in and the counter of cards still to turn. The continue button is the panel's.
object MagicCards {
    RectTransform { size = (860, 300) }
    # On an upright screen the cards lie in two rows of three.
    Upright { anchor = (0.5, 0) pivot = (0.5, 0) offset = (0, 96) size = (680, 560) }
    MagicCardsHandler {
        parentObj = @MagicCards/Row
        CardClickCountText = @MagicCards/Count:Text
        magicCardsObj = [
            { levelIndex = 0 howMuchCards = 5 cardsobj = [
                { cardsName = "Coins1000" cardObj = @MagicCards/Templates/BigCoins values = 500 }
                { cardsName = "Coins10" cardObj = @MagicCards/Templates/Coins values = 10 }
                { cardsName = "Grenades" cardObj = @MagicCards/Templates/Grenades values = 0 }
                { cardsName = "1C4_Bomb" cardObj = @MagicCards/Templates/C4 values = 1 }
                { cardsName = "Cash" cardObj = @MagicCards/Templates/Cash values = 50 }
                { cardsName = "1SimpleBomb" cardObj = @MagicCards/Templates/Bombs values = 1 }
            ] }
            { levelIndex = 1 howMuchCards = 5 cardsobj = [
                { cardsName = "2SimpleBomb" cardObj = @MagicCards/Templates/Bombs values = 2 }
                { cardsName = "1C4_Bomb" cardObj = @MagicCards/Templates/C4 values = 1 }
                { cardsName = "Cash" cardObj = @MagicCards/Templates/Cash values = 50 }
                { cardsName = "Health" cardObj = @MagicCards/Templates/Health values = 0 }
                { cardsName = "Coins1000" cardObj = @MagicCards/Templates/BigCoins values = 500 }
                { cardsName = "Coins10" cardObj = @MagicCards/Templates/Coins values = 10 }
            ] }
            { levelIndex = 2 howMuchCards = 5 cardsobj = [
                { cardsName = "3SimpleBomb" cardObj = @MagicCards/Templates/Bombs values = 3 }
                { cardsName = "Grenades" cardObj = @MagicCards/Templates/Grenades values = 0 }
                { cardsName = "2C4_Bomb" cardObj = @MagicCards/Templates/C4 values = 2 }
                { cardsName = "Coins10" cardObj = @MagicCards/Templates/Coins values = 10 }
                { cardsName = "Cash" cardObj = @MagicCards/Templates/Cash values = 50 }
                { cardsName = "Coins1000" cardObj = @MagicCards/Templates/BigCoins values = 500 }
            ] }
            { levelIndex = 3 howMuchCards = 5 cardsobj = [
                { cardsName = "4SimpleBomb" cardObj = @MagicCards/Templates/Bombs values = 4 }
                { cardsName = "Health" cardObj = @MagicCards/Templates/Health values = 0 }
                { cardsName = "Coins1000" cardObj = @MagicCards/Templates/BigCoins values = 550 }
                { cardsName = "Cash" cardObj = @MagicCards/Templates/Cash values = 100 }
                { cardsName = "Coins10" cardObj = @MagicCards/Templates/Coins values = 20 }
                { cardsName = "2C4_Bomb" cardObj = @MagicCards/Templates/C4 values = 2 }
            ] }
            { levelIndex = 4 howMuchCards = 5 cardsobj = [
                { cardsName = "Cash" cardObj = @MagicCards/Templates/Cash values = 100 }
                { cardsName = "1SimpleBomb" cardObj = @MagicCards/Templates/Bombs values = 1 }
                { cardsName = "3C4_Bomb" cardObj = @MagicCards/Templates/C4 values = 3 }
                { cardsName = "Grenades" cardObj = @MagicCards/Templates/Grenades values = 0 }
                { cardsName = "Coins1000" cardObj = @MagicCards/Templates/BigCoins values = 550 }
                { cardsName = "Coins10" cardObj = @MagicCards/Templates/Coins values = 20 }
            ] }
            { levelIndex = 5 howMuchCards = 5 cardsobj = [
                { cardsName = "Cash" cardObj = @MagicCards/Templates/Cash values = 100 }
                { cardsName = "2SimpleBomb" cardObj = @MagicCards/Templates/Bombs values = 2 }
                { cardsName = "Coins10" cardObj = @MagicCards/Templates/Coins values = 20 }
                { cardsName = "3C4_Bomb" cardObj = @MagicCards/Templates/C4 values = 3 }
                { cardsName = "Health" cardObj = @MagicCards/Templates/Health values = 0 }
                { cardsName = "Coins1000" cardObj = @MagicCards/Templates/BigCoins values = 550 }
            ] }
            { levelIndex = 6 howMuchCards = 5 cardsobj = [
                { cardsName = "Grenades" cardObj = @MagicCards/Templates/Grenades values = 0 }
                { cardsName = "3SimpleBomb" cardObj = @MagicCards/Templates/Bombs values = 3 }
                { cardsName = "4C4_Bomb" cardObj = @MagicCards/Templates/C4 values = 4 }
                { cardsName = "Cash" cardObj = @MagicCards/Templates/Cash values = 150 }
                { cardsName = "Coins1000" cardObj = @MagicCards/Templates/BigCoins values = 600 }
                { cardsName = "Coins10" cardObj = @MagicCards/Templates/Coins values = 20 }
            ] }
            { levelIndex = 7 howMuchCards = 5 cardsobj = [
                { cardsName = "4C4_Bomb" cardObj = @MagicCards/Templates/C4 values = 4 }
                { cardsName = "Health" cardObj = @MagicCards/Templates/Health values = 0 }
                { cardsName = "4SimpleBomb" cardObj = @MagicCards/Templates/Bombs values = 4 }
                { cardsName = "Coins10" cardObj = @MagicCards/Templates/Coins values = 20 }
                { cardsName = "Coins1000" cardObj = @MagicCards/Templates/BigCoins values = 600 }
                { cardsName = "Cash" cardObj = @MagicCards/Templates/Cash values = 150 }
            ] }
            { levelIndex = 8 howMuchCards = 5 cardsobj = [
                { cardsName = "Grenades" cardObj = @MagicCards/Templates/Grenades values = 0 }
                { cardsName = "1C4_Bomb" cardObj = @MagicCards/Templates/C4 values = 1 }
                { cardsName = "1SimpleBomb" cardObj = @MagicCards/Templates/Bombs values = 1 }
                { cardsName = "Coins50" cardObj = @MagicCards/Templates/Coins values = 120 }
                { cardsName = "Cash" cardObj = @MagicCards/Templates/Cash values = 150 }
                { cardsName = "Coins1000" cardObj = @MagicCards/Templates/BigCoins values = 600 }
            ] }
            { levelIndex = 9 howMuchCards = 5 cardsobj = [
                { cardsName = "Cash" cardObj = @MagicCards/Templates/Cash values = 200 }
                { cardsName = "1C4_Bomb" cardObj = @MagicCards/Templates/C4 values = 1 }
                { cardsName = "Health" cardObj = @MagicCards/Templates/Health values = 0 }
                { cardsName = "Coins1000" cardObj = @MagicCards/Templates/BigCoins values = 650 }
                { cardsName = "Coins50" cardObj = @MagicCards/Templates/Coins values = 120 }
                { cardsName = "2SimpleBomb" cardObj = @MagicCards/Templates/Bombs values = 2 }
            ] }
            { levelIndex = 10 howMuchCards = 5 cardsobj = [
                { cardsName = "Coins50" cardObj = @MagicCards/Templates/Coins values = 130 }
                { cardsName = "Grenades" cardObj = @MagicCards/Templates/Grenades values = 0 }
                { cardsName = "3SimpleBomb" cardObj = @MagicCards/Templates/Bombs values = 3 }
                { cardsName = "2C4_Bomb" cardObj = @MagicCards/Templates/C4 values = 2 }
                { cardsName = "Cash" cardObj = @MagicCards/Templates/Cash values = 200 }
                { cardsName = "Coins1000" cardObj = @MagicCards/Templates/BigCoins values = 650 }
            ] }
            { levelIndex = 11 howMuchCards = 5 cardsobj = [
                { cardsName = "Coins50" cardObj = @MagicCards/Templates/Coins values = 140 }
                { cardsName = "Health" cardObj = @MagicCards/Templates/Health values = 0 }
                { cardsName = "Cash" cardObj = @MagicCards/Templates/Cash values = 200 }
                { cardsName = "Coins1000" cardObj = @MagicCards/Templates/BigCoins values = 650 }
                { cardsName = "2C4_Bomb" cardObj = @MagicCards/Templates/C4 values = 2 }
                { cardsName = "4SimpleBomb" cardObj = @MagicCards/Templates/Bombs values = 4 }
            ] }
            { levelIndex = 12 howMuchCards = 5 cardsobj = [
                { cardsName = "1SimpleBomb" cardObj = @MagicCards/Templates/Bombs values = 1 }
                { cardsName = "3C4_Bomb" cardObj = @MagicCards/Templates/C4 values = 3 }
                { cardsName = "Coins50" cardObj = @MagicCards/Templates/Coins values = 150 }
                { cardsName = "Coins2000" cardObj = @MagicCards/Templates/BigCoins values = 1400 }
                { cardsName = "Grenades" cardObj = @MagicCards/Templates/Grenades values = 0 }
                { cardsName = "Cash" cardObj = @MagicCards/Templates/Cash values = 250 }
            ] }
            { levelIndex = 13 howMuchCards = 5 cardsobj = [
                { cardsName = "Coins50" cardObj = @MagicCards/Templates/Coins values = 160 }
                { cardsName = "Cash" cardObj = @MagicCards/Templates/Cash values = 250 }
                { cardsName = "Health" cardObj = @MagicCards/Templates/Health values = 0 }
                { cardsName = "2SimpleBomb" cardObj = @MagicCards/Templates/Bombs values = 2 }
                { cardsName = "3C4_Bomb" cardObj = @MagicCards/Templates/C4 values = 3 }
                { cardsName = "Coins2000" cardObj = @MagicCards/Templates/BigCoins values = 1400 }
            ] }
            { levelIndex = 14 howMuchCards = 5 cardsobj = [
                { cardsName = "Grenades" cardObj = @MagicCards/Templates/Grenades values = 0 }
                { cardsName = "Cash" cardObj = @MagicCards/Templates/Cash values = 250 }
                { cardsName = "4C4_Bomb" cardObj = @MagicCards/Templates/C4 values = 4 }
                { cardsName = "Coins50" cardObj = @MagicCards/Templates/Coins values = 170 }
                { cardsName = "Coins2000" cardObj = @MagicCards/Templates/BigCoins values = 1450 }
                { cardsName = "3SimpleBomb" cardObj = @MagicCards/Templates/Bombs values = 3 }
            ] }
            { levelIndex = 15 howMuchCards = 5 cardsobj = [
                { cardsName = "Coins50" cardObj = @MagicCards/Templates/Coins values = 180 }
                { cardsName = "Coins2000" cardObj = @MagicCards/Templates/BigCoins values = 1500 }
                { cardsName = "4C4_Bomb" cardObj = @MagicCards/Templates/C4 values = 4 }
                { cardsName = "Health" cardObj = @MagicCards/Templates/Health values = 0 }
                { cardsName = "4SimpleBomb" cardObj = @MagicCards/Templates/Bombs values = 4 }
                { cardsName = "Cash" cardObj = @MagicCards/Templates/Cash values = 300 }
            ] }
            { levelIndex = 16 howMuchCards = 5 cardsobj = [
                { cardsName = "Coins2000" cardObj = @MagicCards/Templates/BigCoins values = 1500 }
                { cardsName = "1C4_Bomb" cardObj = @MagicCards/Templates/C4 values = 1 }
                { cardsName = "Cash" cardObj = @MagicCards/Templates/Cash values = 300 }
                { cardsName = "1SimpleBomb" cardObj = @MagicCards/Templates/Bombs values = 1 }
                { cardsName = "Grenades" cardObj = @MagicCards/Templates/Grenades values = 0 }
                { cardsName = "Coins100" cardObj = @MagicCards/Templates/Coins values = 370 }
            ] }
            { levelIndex = 17 howMuchCards = 5 cardsobj = [
                { cardsName = "Cash" cardObj = @MagicCards/Templates/Cash values = 300 }
                { cardsName = "2SimpleBomb" cardObj = @MagicCards/Templates/Bombs values = 2 }
                { cardsName = "Coins100" cardObj = @MagicCards/Templates/Coins values = 380 }
                { cardsName = "Health" cardObj = @MagicCards/Templates/Health values = 0 }
                { cardsName = "1C4_Bomb" cardObj = @MagicCards/Templates/C4 values = 1 }
                { cardsName = "Coins2000" cardObj = @MagicCards/Templates/BigCoins values = 1550 }
            ] }
            { levelIndex = 18 howMuchCards = 5 cardsobj = [
                { cardsName = "Grenades" cardObj = @MagicCards/Templates/Grenades values = 0 }
                { cardsName = "Cash" cardObj = @MagicCards/Templates/Cash values = 350 }
                { cardsName = "Coins2000" cardObj = @MagicCards/Templates/BigCoins values = 1600 }
                { cardsName = "Coins100" cardObj = @MagicCards/Templates/Coins values = 400 }
                { cardsName = "2C4_Bomb" cardObj = @MagicCards/Templates/C4 values = 2 }
                { cardsName = "3SimpleBomb" cardObj = @MagicCards/Templates/Bombs values = 3 }
            ] }
            { levelIndex = 19 howMuchCards = 5 cardsobj = [
                { cardsName = "Coins100" cardObj = @MagicCards/Templates/Coins values = 420 }
                { cardsName = "4SimpleBomb" cardObj = @MagicCards/Templates/Bombs values = 4 }
                { cardsName = "Cash" cardObj = @MagicCards/Templates/Cash values = 350 }
                { cardsName = "2C4_Bomb" cardObj = @MagicCards/Templates/C4 values = 2 }
                { cardsName = "Coins2000" cardObj = @MagicCards/Templates/BigCoins values = 1600 }
                { cardsName = "Health" cardObj = @MagicCards/Templates/Health values = 0 }
            ] }
            { levelIndex = 20 howMuchCards = 5 cardsobj = [
                { cardsName = "3C4_Bomb" cardObj = @MagicCards/Templates/C4 values = 3 }
                { cardsName = "Coins2000" cardObj = @MagicCards/Templates/BigCoins values = 1650 }
                { cardsName = "Cash" cardObj = @MagicCards/Templates/Cash values = 350 }
                { cardsName = "Coins100" cardObj = @MagicCards/Templates/Coins values = 430 }
                { cardsName = "1SimpleBomb" cardObj = @MagicCards/Templates/Bombs values = 1 }
                { cardsName = "Grenades" cardObj = @MagicCards/Templates/Grenades values = 0 }
            ] }
            { levelIndex = 21 howMuchCards = 5 cardsobj = [
                { cardsName = "2SimpleBomb" cardObj = @MagicCards/Templates/Bombs values = 2 }
                { cardsName = "3C4_Bomb" cardObj = @MagicCards/Templates/C4 values = 3 }
                { cardsName = "Health" cardObj = @MagicCards/Templates/Health values = 0 }
                { cardsName = "Coins100" cardObj = @MagicCards/Templates/Coins values = 450 }
                { cardsName = "Coins2000" cardObj = @MagicCards/Templates/BigCoins values = 1700 }
                { cardsName = "Cash" cardObj = @MagicCards/Templates/Cash values = 400 }
            ] }
            { levelIndex = 22 howMuchCards = 5 cardsobj = [
                { cardsName = "4C4_Bomb" cardObj = @MagicCards/Templates/C4 values = 4 }
                { cardsName = "Coins100" cardObj = @MagicCards/Templates/Coins values = 470 }
                { cardsName = "Coins2000" cardObj = @MagicCards/Templates/BigCoins values = 1700 }
                { cardsName = "Grenades" cardObj = @MagicCards/Templates/Grenades values = 0 }
                { cardsName = "3SimpleBomb" cardObj = @MagicCards/Templates/Bombs values = 3 }
                { cardsName = "Cash" cardObj = @MagicCards/Templates/Cash values = 400 }
            ] }
            { levelIndex = 23 howMuchCards = 5 cardsobj = [
                { cardsName = "Cash" cardObj = @MagicCards/Templates/Cash values = 400 }
                { cardsName = "4SimpleBomb" cardObj = @MagicCards/Templates/Bombs values = 4 }
                { cardsName = "Coins100" cardObj = @MagicCards/Templates/Coins values = 480 }
                { cardsName = "Coins2000" cardObj = @MagicCards/Templates/BigCoins values = 1750 }
                { cardsName = "Health" cardObj = @MagicCards/Templates/Health values = 0 }
                { cardsName = "4C4_Bomb" cardObj = @MagicCards/Templates/C4 values = 4 }
            ] }
            { levelIndex = 24 howMuchCards = 5 cardsobj = [
                { cardsName = "Coins5000" cardObj = @MagicCards/Templates/BigCoins values = 4500 }
                { cardsName = "Cash" cardObj = @MagicCards/Templates/Cash values = 450 }
                { cardsName = "Coins500" cardObj = @MagicCards/Templates/Coins values = 2500 }
                { cardsName = "1SimpleBomb" cardObj = @MagicCards/Templates/Bombs values = 1 }
                { cardsName = "Grenades" cardObj = @MagicCards/Templates/Grenades values = 0 }
                { cardsName = "1C4_Bomb" cardObj = @MagicCards/Templates/C4 values = 1 }
            ] }
            { levelIndex = 25 howMuchCards = 5 cardsobj = [
                { cardsName = "Coins500" cardObj = @MagicCards/Templates/Coins values = 2580 }
                { cardsName = "Health" cardObj = @MagicCards/Templates/Health values = 0 }
                { cardsName = "Cash" cardObj = @MagicCards/Templates/Cash values = 450 }
                { cardsName = "1C4_Bomb" cardObj = @MagicCards/Templates/C4 values = 1 }
                { cardsName = "2SimpleBomb" cardObj = @MagicCards/Templates/Bombs values = 2 }
                { cardsName = "Coins5000" cardObj = @MagicCards/Templates/BigCoins values = 4550 }
            ] }
            { levelIndex = 26 howMuchCards = 5 cardsobj = [
                { cardsName = "Coins5000" cardObj = @MagicCards/Templates/BigCoins values = 4650 }
                { cardsName = "3SimpleBomb" cardObj = @MagicCards/Templates/Bombs values = 3 }
                { cardsName = "2C4_Bomb" cardObj = @MagicCards/Templates/C4 values = 2 }
                { cardsName = "Coins500" cardObj = @MagicCards/Templates/Coins values = 2670 }
                { cardsName = "Grenades" cardObj = @MagicCards/Templates/Grenades values = 0 }
                { cardsName = "Cash" cardObj = @MagicCards/Templates/Cash values = 450 }
            ] }
            { levelIndex = 27 howMuchCards = 5 cardsobj = [
                { cardsName = "4SimpleBomb" cardObj = @MagicCards/Templates/Bombs values = 4 }
                { cardsName = "2C4_Bomb" cardObj = @MagicCards/Templates/C4 values = 2 }
                { cardsName = "Coins5000" cardObj = @MagicCards/Templates/BigCoins values = 4750 }
                { cardsName = "Coins500" cardObj = @MagicCards/Templates/Coins values = 2750 }
                { cardsName = "Health" cardObj = @MagicCards/Templates/Health values = 0 }
                { cardsName = "Cash" cardObj = @MagicCards/Templates/Cash values = 500 }
            ] }
            { levelIndex = 28 howMuchCards = 5 cardsobj = [
                { cardsName = "Coins5000" cardObj = @MagicCards/Templates/BigCoins values = 4800 }
                { cardsName = "Cash" cardObj = @MagicCards/Templates/Cash values = 500 }
                { cardsName = "3C4_Bomb" cardObj = @MagicCards/Templates/C4 values = 3 }
                { cardsName = "Coins500" cardObj = @MagicCards/Templates/Coins values = 2830 }
                { cardsName = "Grenades" cardObj = @MagicCards/Templates/Grenades values = 0 }
                { cardsName = "1SimpleBomb" cardObj = @MagicCards/Templates/Bombs values = 1 }
            ] }
            { levelIndex = 29 howMuchCards = 5 cardsobj = [
                { cardsName = "Cash" cardObj = @MagicCards/Templates/Cash values = 500 }
                { cardsName = "3C4_Bomb" cardObj = @MagicCards/Templates/C4 values = 3 }
                { cardsName = "Coins500" cardObj = @MagicCards/Templates/Coins values = 2920 }
                { cardsName = "Health" cardObj = @MagicCards/Templates/Health values = 0 }
                { cardsName = "2SimpleBomb" cardObj = @MagicCards/Templates/Bombs values = 2 }
                { cardsName = "Coins5000" cardObj = @MagicCards/Templates/BigCoins values = 4900 }
            ] }
        ]
    }
    object Row {
        RectTransform { anchor = (0.5, 0) pivot = (0.5, 0) size = (860, 190) }
        Upright { anchor = (0.5, 0) pivot = (0.5, 0) size = (680, 390) columns = 3 }
        GridLayoutGroup { cellSize = (134, 186) spacing = (14, 14) constraintCount = 6 padding = (75, 2) }
    }
    object Count {
        RectTransform { anchor = (0.5, 1) pivot = (0.5, 1) offset = (0, -62) size = (860, 40) }
        Upright { anchor = (0.5, 1) pivot = (0.5, 1) offset = (0, -84) size = (680, 40) }
        Text { text = "" fontSize = 28 color = "#ffd75a" }
    }
    object Hint {
        RectTransform { anchor = (0.5, 1) pivot = (0.5, 1) offset = (0, -30) size = (860, 30) }
        Upright { anchor = (0.5, 1) pivot = (0.5, 1) offset = (0, -14) size = (680, 64) }
        Text { text = "Tap a card to turn it. NEXT unlocks once your cards are turned." fontSize = 24 color = "#9fb3c8" }
    }
    # What the sets deal; copies are made of these, so they stay switched off here.
    object Templates {
        active = false
        RectTransform { size = (0, 0) }
        object Cash {
            RectTransform { size = (134, 186) }
            Card { blankCard = @MagicCards/Templates/Cash/Card onCard = @MagicCards/Templates/Cash/Face cardName = "Cash" cardvalueTxt = @MagicCards/Templates/Cash/Face/Value:Text }
            object Card {
                RectTransform { size = (0, 0) }
                Image { sprite = "button" color = "#6a4fb3" }
                Button { onClick = [ { target = @MagicCards/Templates/Cash:Card, method = "clickCard" } ] }
                PlayButtonClickSound { }
                object Ring { RectTransform { anchor = (0.5, 0.45) size = (90, 90) } Image { sprite = "ring" color = "#b9a6ff" } }
                object Mark { RectTransform { anchor = (0.5, 0.45) size = (90, 90) } Text { text = "?" fontSize = 64 color = "#e9e2ff" } }
            }
            object Face {
                active = false
                RectTransform { size = (0, 0) }
                Image { sprite = "panel" color = "#7fd08f" }
                object Kind { RectTransform { anchor = (0.5, 0.2) size = (130, 30) } Text { text = "CASH" fontSize = 24 color = "#1d2a3a" } }
                object Value { RectTransform { anchor = (0.5, 0.58) size = (130, 50) } Text { text = "$0" fontSize = 40 color = "#1d2a3a" } }
            }
        }
        object Coins {
            RectTransform { size = (134, 186) }
            Card { blankCard = @MagicCards/Templates/Coins/Card onCard = @MagicCards/Templates/Coins/Face cardName = "Coins100" cardvalueTxt = @MagicCards/Templates/Coins/Face/Value:Text }
            object Card {
                RectTransform { size = (0, 0) }
                Image { sprite = "button" color = "#6a4fb3" }
                Button { onClick = [ { target = @MagicCards/Templates/Coins:Card, method = "clickCard" } ] }
                PlayButtonClickSound { }
                object Ring { RectTransform { anchor = (0.5, 0.45) size = (90, 90) } Image { sprite = "ring" color = "#b9a6ff" } }
                object Mark { RectTransform { anchor = (0.5, 0.45) size = (90, 90) } Text { text = "?" fontSize = 64 color = "#e9e2ff" } }
            }
            object Face {
                active = false
                RectTransform { size = (0, 0) }
                Image { sprite = "panel" color = "#ffd75a" }
                object Kind { RectTransform { anchor = (0.5, 0.2) size = (130, 30) } Text { text = "COINS" fontSize = 24 color = "#1d2a3a" } }
                object Value { RectTransform { anchor = (0.5, 0.58) size = (130, 50) } Text { text = "0" fontSize = 40 color = "#1d2a3a" } }
            }
        }
        object BigCoins {
            RectTransform { size = (134, 186) }
            Card { blankCard = @MagicCards/Templates/BigCoins/Card onCard = @MagicCards/Templates/BigCoins/Face cardName = "Coins1000" cardvalueTxt = @MagicCards/Templates/BigCoins/Face/Value:Text }
            object Card {
                RectTransform { size = (0, 0) }
                Image { sprite = "button" color = "#6a4fb3" }
                Button { onClick = [ { target = @MagicCards/Templates/BigCoins:Card, method = "clickCard" } ] }
                PlayButtonClickSound { }
                object Ring { RectTransform { anchor = (0.5, 0.45) size = (90, 90) } Image { sprite = "ring" color = "#b9a6ff" } }
                object Mark { RectTransform { anchor = (0.5, 0.45) size = (90, 90) } Text { text = "?" fontSize = 64 color = "#e9e2ff" } }
            }
            object Face {
                active = false
                RectTransform { size = (0, 0) }
                Image { sprite = "panel" color = "#ffb347" }
                object Kind { RectTransform { anchor = (0.5, 0.2) size = (130, 30) } Text { text = "BIG COINS" fontSize = 24 color = "#1d2a3a" } }
                object Value { RectTransform { anchor = (0.5, 0.58) size = (130, 50) } Text { text = "0" fontSize = 40 color = "#1d2a3a" } }
            }
        }
        object Bombs {
            RectTransform { size = (134, 186) }
            Card { blankCard = @MagicCards/Templates/Bombs/Card onCard = @MagicCards/Templates/Bombs/Face cardName = "2SimpleBomb" cardvalueTxt = @MagicCards/Templates/Bombs/Face/Value:Text }
            object Card {
                RectTransform { size = (0, 0) }
                Image { sprite = "button" color = "#6a4fb3" }
                Button { onClick = [ { target = @MagicCards/Templates/Bombs:Card, method = "clickCard" } ] }
                PlayButtonClickSound { }
                object Ring { RectTransform { anchor = (0.5, 0.45) size = (90, 90) } Image { sprite = "ring" color = "#b9a6ff" } }
                object Mark { RectTransform { anchor = (0.5, 0.45) size = (90, 90) } Text { text = "?" fontSize = 64 color = "#e9e2ff" } }
            }
            object Face {
                active = false
                RectTransform { size = (0, 0) }
                Image { sprite = "panel" color = "#f08a5d" }
                object Kind { RectTransform { anchor = (0.5, 0.2) size = (130, 30) } Text { text = "BOMBS" fontSize = 24 color = "#1d2a3a" } }
                object Value { RectTransform { anchor = (0.5, 0.58) size = (130, 50) } Text { text = "0" fontSize = 40 color = "#1d2a3a" } }
            }
        }
        object C4 {
            RectTransform { size = (134, 186) }
            Card { blankCard = @MagicCards/Templates/C4/Card onCard = @MagicCards/Templates/C4/Face cardName = "1C4_Bomb" cardvalueTxt = @MagicCards/Templates/C4/Face/Value:Text }
            object Card {
                RectTransform { size = (0, 0) }
                Image { sprite = "button" color = "#6a4fb3" }
                Button { onClick = [ { target = @MagicCards/Templates/C4:Card, method = "clickCard" } ] }
                PlayButtonClickSound { }
                object Ring { RectTransform { anchor = (0.5, 0.45) size = (90, 90) } Image { sprite = "ring" color = "#b9a6ff" } }
                object Mark { RectTransform { anchor = (0.5, 0.45) size = (90, 90) } Text { text = "?" fontSize = 64 color = "#e9e2ff" } }
            }
            object Face {
                active = false
                RectTransform { size = (0, 0) }
                Image { sprite = "panel" color = "#e36b6b" }
                object Kind { RectTransform { anchor = (0.5, 0.2) size = (130, 30) } Text { text = "C4 BOMBS" fontSize = 24 color = "#1d2a3a" } }
                object Value { RectTransform { anchor = (0.5, 0.58) size = (130, 50) } Text { text = "0" fontSize = 40 color = "#1d2a3a" } }
            }
        }
        object Health {
            RectTransform { size = (134, 186) }
            Card { blankCard = @MagicCards/Templates/Health/Card onCard = @MagicCards/Templates/Health/Face cardName = "Health" cardvalueTxt = @MagicCards/Templates/Health/Face/Value:Text }
            object Card {
                RectTransform { size = (0, 0) }
                Image { sprite = "button" color = "#6a4fb3" }
                Button { onClick = [ { target = @MagicCards/Templates/Health:Card, method = "clickCard" } ] }
                PlayButtonClickSound { }
                object Ring { RectTransform { anchor = (0.5, 0.45) size = (90, 90) } Image { sprite = "ring" color = "#b9a6ff" } }
                object Mark { RectTransform { anchor = (0.5, 0.45) size = (90, 90) } Text { text = "?" fontSize = 64 color = "#e9e2ff" } }
            }
            object Face {
                active = false
                RectTransform { size = (0, 0) }
                Image { sprite = "panel" color = "#c9d1c3" }
                object Kind { RectTransform { anchor = (0.5, 0.2) size = (130, 30) } Text { text = "HEALTH" fontSize = 24 color = "#1d2a3a" } }
                object Value { RectTransform { anchor = (0.5, 0.58) size = (130, 50) } Text { text = "EMPTY" fontSize = 40 color = "#1d2a3a" } }
            }
        }
        object Grenades {
            RectTransform { size = (134, 186) }
            Card { blankCard = @MagicCards/Templates/Grenades/Card onCard = @MagicCards/Templates/Grenades/Face cardName = "Grenades" cardvalueTxt = @MagicCards/Templates/Grenades/Face/Value:Text }
            object Card {
                RectTransform { size = (0, 0) }
                Image { sprite = "button" color = "#6a4fb3" }
                Button { onClick = [ { target = @MagicCards/Templates/Grenades:Card, method = "clickCard" } ] }
                PlayButtonClickSound { }
                object Ring { RectTransform { anchor = (0.5, 0.45) size = (90, 90) } Image { sprite = "ring" color = "#b9a6ff" } }
                object Mark { RectTransform { anchor = (0.5, 0.45) size = (90, 90) } Text { text = "?" fontSize = 64 color = "#e9e2ff" } }
            }
            object Face {
                active = false
                RectTransform { size = (0, 0) }
                Image { sprite = "panel" color = "#c9d1c3" }
                object Kind { RectTransform { anchor = (0.5, 0.2) size = (130, 30) } Text { text = "GRENADES" fontSize = 24 color = "#1d2a3a" } }
                object Value { RectTransform { anchor = (0.5, 0.58) size = (130, 50) } Text { text = "EMPTY" fontSize = 40 color = "#1d2a3a" } }
            }
        }
    }
}
