# The reward calendar's panel in the main menu: seven day tiles, the claim button or the
# wait until the next claim, the reward message, what the player holds, and three
# rewarded-video offers. It opens by itself when a day can be claimed.
object RewardCalendar {
    RectTransform { size = (0, 0) }
    DailyRewardsInterface {
        dailyRewardPanal = @RewardCalendar/CalendarPanel
        panelReward = @RewardCalendar/CalendarPanel/RewardMessage
        txtReward = @RewardCalendar/CalendarPanel/RewardMessage/Box/Text:Text
        btnClaim = @RewardCalendar/CalendarPanel/Box/Claim:Button
        txtTimeDue = @RewardCalendar/CalendarPanel/Box/Countdown:Text
        dailyRewardsGroup = @RewardCalendar/CalendarPanel/Box/Days
        DailyRewardsButton = [ @"RewardCalendar/CalendarPanel/Box/Days/Day 1":DailyRewardUI @"RewardCalendar/CalendarPanel/Box/Days/Day 2":DailyRewardUI @"RewardCalendar/CalendarPanel/Box/Days/Day 3":DailyRewardUI @"RewardCalendar/CalendarPanel/Box/Days/Day 4":DailyRewardUI @"RewardCalendar/CalendarPanel/Box/Days/Day 5":DailyRewardUI @"RewardCalendar/CalendarPanel/Box/Days/Day 6":DailyRewardUI @"RewardCalendar/CalendarPanel/Box/Days/Day 7":DailyRewardUI ]
        CoinsText = @RewardCalendar/CalendarPanel/Box/Held/Coins:Text
        SimpleBombText = @RewardCalendar/CalendarPanel/Box/Held/Bombs:Text
        c4BombText = @RewardCalendar/CalendarPanel/Box/Held/C4Bombs:Text
    }
    object Rewards {
        RectTransform { anchor = (0.5, 0.791) offset = (125, 0) size = (230, 96) }
        Upright { anchor = (0.5, 0.54) offset = (125, 0) size = (230, 96) }
        Image { sprite = "button" color = "#2f9d8f" }
        Button { onClick = [ { target = @RewardCalendar:DailyRewardsInterface, method = "showRewardMenu" } ] }
        PlayButtonClickSound { }
        object Label { RectTransform { size = (0, 0) } Text { text = "DAILY REWARDS" fontSize = 24 } }
    }
    object CalendarPanel {
        Canvas { sortOrder = 11 }  # over the menu and its store, since it opens by itself
        RectTransform { size = (0, 0) }
        Image { sprite = "panel" color = "#000000b0" }
        object Box {
            # Below the 50-high banner at the top of the menu; on an upright screen the days
            # take two rows and the box stands in the middle.
            RectTransform { anchor = (0.5, 0) pivot = (0.5, 0) offset = (0, 58) size = (1240, 640) }
            Upright { offset = (0, 20) size = (704, 990) }
            Image { sprite = "panel" color = "#17283a" }
            object Title { RectTransform { anchor = (0.5, 0) pivot = (0.5, 0) offset = (0, 12) size = (700, 56) }
                           Upright { anchor = (0.5, 0) pivot = (0.5, 0) offset = (0, 12) size = (360, 56) }
                           Text { text = "DAILY REWARDS" fontSize = 40 } }
            object Rule { RectTransform { anchor = (0.5, 0) pivot = (0.5, 0) offset = (0, 70) size = (940, 32) }
                          Upright { anchor = (0.5, 0) pivot = (0.5, 0) offset = (0, 112) size = (660, 60) }
                          Text { text = "Claim once a day. Miss a day and the calendar starts again at day 1." fontSize = 24 color = "#9fb3c8" } }
            object Days {
                RectTransform { anchor = (0.5, 0) pivot = (0.5, 0) offset = (0, 108) size = (1204, 236) }
                Upright { anchor = (0.5, 0) pivot = (0.5, 0) offset = (0, 180) size = (680, 480) columns = 4 }
                GridLayoutGroup { cellSize = (164, 232) spacing = (8, 8) constraintCount = 7 padding = (4, 2) }
                object "Day 1" {
                    RectTransform { size = (164, 232) }
                    Image { sprite = "panel" color = "#24384f" }
                    DailyRewardUI {
                        txtDay = @"RewardCalendar/CalendarPanel/Box/Days/Day 1/DayLabel":Text
                        txtReward = @"RewardCalendar/CalendarPanel/Box/Days/Day 1/RewardLabel":Text
                        imgBackground = @"RewardCalendar/CalendarPanel/Box/Days/Day 1":Image
                        day = 1 rewardedCoins = 1000 rewardedc1_bomb = 0 rewardedc4_bomb = 0
                        RotationSprite = @"RewardCalendar/CalendarPanel/Box/Days/Day 1/Glow"
                        AvailableImage = @"RewardCalendar/CalendarPanel/Box/Days/Day 1/Today"
                        ClaimedImage = @"RewardCalendar/CalendarPanel/Box/Days/Day 1/Claimed"
                        availableColor = "#2f9d8f" claimedColor = "#1a2430"
                    }
                    object Glow { active = false RectTransform { anchor = (0.5, 0.3) size = (76, 76) } Image { sprite = "ring" color = "#ffd75a" } }
                    object Today { active = false RectTransform { anchor = (0.5, 1) pivot = (0.5, 1) offset = (0, -6) size = (140, 34) }
                                   Image { sprite = "button" color = "#2f9d8f" }
                                   object Label { RectTransform { size = (0, 0) } Text { text = "TODAY" fontSize = 24 } } }
                    object DayLabel { RectTransform { anchor = (0.5, 0) offset = (0, 28) size = (156, 32) } Text { text = "Day 1" fontSize = 24 } }
                    object Coin { RectTransform { anchor = (0.5, 0.3) size = (48, 48) } Image { sprite = "circle" color = "#ffd75a" } }
                    object RewardLabel { RectTransform { anchor = (0.5, 0.63) size = (160, 84) } Text { text = "" fontSize = 24 color = "#e8eef5" } }
                    # Drawn over the whole tile, so a day claimed this session no longer reads as today's.
                    object Claimed { active = false RectTransform { size = (0, 0) } Image { sprite = "panel" color = "#1a2430" }
                                     object Day { RectTransform { anchor = (0.5, 0) offset = (0, 28) size = (156, 32) } Text { text = "Day 1" fontSize = 24 color = "#8a97a6" } }
                                     object Tick { RectTransform { anchor = (0.5, 0.42) size = (64, 64) } Image { sprite = "ring" color = "#7fd08f" } }
                                     object Label { RectTransform { anchor = (0.5, 0.78) size = (156, 34) } Text { text = "CLAIMED" fontSize = 24 color = "#7fd08f" } } }
                }
                object "Day 2" {
                    RectTransform { size = (164, 232) }
                    Image { sprite = "panel" color = "#24384f" }
                    DailyRewardUI {
                        txtDay = @"RewardCalendar/CalendarPanel/Box/Days/Day 2/DayLabel":Text
                        txtReward = @"RewardCalendar/CalendarPanel/Box/Days/Day 2/RewardLabel":Text
                        imgBackground = @"RewardCalendar/CalendarPanel/Box/Days/Day 2":Image
                        day = 2 rewardedCoins = 1500 rewardedc1_bomb = 0 rewardedc4_bomb = 0
                        RotationSprite = @"RewardCalendar/CalendarPanel/Box/Days/Day 2/Glow"
                        AvailableImage = @"RewardCalendar/CalendarPanel/Box/Days/Day 2/Today"
                        ClaimedImage = @"RewardCalendar/CalendarPanel/Box/Days/Day 2/Claimed"
                        availableColor = "#2f9d8f" claimedColor = "#1a2430"
                    }
                    object Glow { active = false RectTransform { anchor = (0.5, 0.3) size = (76, 76) } Image { sprite = "ring" color = "#ffd75a" } }
                    object Today { active = false RectTransform { anchor = (0.5, 1) pivot = (0.5, 1) offset = (0, -6) size = (140, 34) }
                                   Image { sprite = "button" color = "#2f9d8f" }
                                   object Label { RectTransform { size = (0, 0) } Text { text = "TODAY" fontSize = 24 } } }
                    object DayLabel { RectTransform { anchor = (0.5, 0) offset = (0, 28) size = (156, 32) } Text { text = "Day 2" fontSize = 24 } }
                    object Coin { RectTransform { anchor = (0.5, 0.3) size = (48, 48) } Image { sprite = "circle" color = "#ffd75a" } }
                    object RewardLabel { RectTransform { anchor = (0.5, 0.63) size = (160, 84) } Text { text = "" fontSize = 24 color = "#e8eef5" } }
                    # Drawn over the whole tile, so a day claimed this session no longer reads as today's.
                    object Claimed { active = false RectTransform { size = (0, 0) } Image { sprite = "panel" color = "#1a2430" }
                                     object Day { RectTransform { anchor = (0.5, 0) offset = (0, 28) size = (156, 32) } Text { text = "Day 2" fontSize = 24 color = "#8a97a6" } }
                                     object Tick { RectTransform { anchor = (0.5, 0.42) size = (64, 64) } Image { sprite = "ring" color = "#7fd08f" } }
                                     object Label { RectTransform { anchor = (0.5, 0.78) size = (156, 34) } Text { text = "CLAIMED" fontSize = 24 color = "#7fd08f" } } }
                }
                object "Day 3" {
                    RectTransform { size = (164, 232) }
                    Image { sprite = "panel" color = "#24384f" }
                    DailyRewardUI {
                        txtDay = @"RewardCalendar/CalendarPanel/Box/Days/Day 3/DayLabel":Text
                        txtReward = @"RewardCalendar/CalendarPanel/Box/Days/Day 3/RewardLabel":Text
                        imgBackground = @"RewardCalendar/CalendarPanel/Box/Days/Day 3":Image
                        day = 3 rewardedCoins = 2000 rewardedc1_bomb = 1 rewardedc4_bomb = 0
                        RotationSprite = @"RewardCalendar/CalendarPanel/Box/Days/Day 3/Glow"
                        AvailableImage = @"RewardCalendar/CalendarPanel/Box/Days/Day 3/Today"
                        ClaimedImage = @"RewardCalendar/CalendarPanel/Box/Days/Day 3/Claimed"
                        availableColor = "#2f9d8f" claimedColor = "#1a2430"
                    }
                    object Glow { active = false RectTransform { anchor = (0.5, 0.3) size = (76, 76) } Image { sprite = "ring" color = "#ffd75a" } }
                    object Today { active = false RectTransform { anchor = (0.5, 1) pivot = (0.5, 1) offset = (0, -6) size = (140, 34) }
                                   Image { sprite = "button" color = "#2f9d8f" }
                                   object Label { RectTransform { size = (0, 0) } Text { text = "TODAY" fontSize = 24 } } }
                    object DayLabel { RectTransform { anchor = (0.5, 0) offset = (0, 28) size = (156, 32) } Text { text = "Day 3" fontSize = 24 } }
                    object Coin { RectTransform { anchor = (0.5, 0.3) size = (48, 48) } Image { sprite = "circle" color = "#ffd75a" } }
                    object RewardLabel { RectTransform { anchor = (0.5, 0.63) size = (160, 84) } Text { text = "" fontSize = 24 color = "#e8eef5" } }
                    # Drawn over the whole tile, so a day claimed this session no longer reads as today's.
                    object Claimed { active = false RectTransform { size = (0, 0) } Image { sprite = "panel" color = "#1a2430" }
                                     object Day { RectTransform { anchor = (0.5, 0) offset = (0, 28) size = (156, 32) } Text { text = "Day 3" fontSize = 24 color = "#8a97a6" } }
                                     object Tick { RectTransform { anchor = (0.5, 0.42) size = (64, 64) } Image { sprite = "ring" color = "#7fd08f" } }
                                     object Label { RectTransform { anchor = (0.5, 0.78) size = (156, 34) } Text { text = "CLAIMED" fontSize = 24 color = "#7fd08f" } } }
                }
                object "Day 4" {
                    RectTransform { size = (164, 232) }
                    Image { sprite = "panel" color = "#24384f" }
                    DailyRewardUI {
                        txtDay = @"RewardCalendar/CalendarPanel/Box/Days/Day 4/DayLabel":Text
                        txtReward = @"RewardCalendar/CalendarPanel/Box/Days/Day 4/RewardLabel":Text
                        imgBackground = @"RewardCalendar/CalendarPanel/Box/Days/Day 4":Image
                        day = 4 rewardedCoins = 2500 rewardedc1_bomb = 2 rewardedc4_bomb = 1
                        RotationSprite = @"RewardCalendar/CalendarPanel/Box/Days/Day 4/Glow"
                        AvailableImage = @"RewardCalendar/CalendarPanel/Box/Days/Day 4/Today"
                        ClaimedImage = @"RewardCalendar/CalendarPanel/Box/Days/Day 4/Claimed"
                        availableColor = "#2f9d8f" claimedColor = "#1a2430"
                    }
                    object Glow { active = false RectTransform { anchor = (0.5, 0.3) size = (76, 76) } Image { sprite = "ring" color = "#ffd75a" } }
                    object Today { active = false RectTransform { anchor = (0.5, 1) pivot = (0.5, 1) offset = (0, -6) size = (140, 34) }
                                   Image { sprite = "button" color = "#2f9d8f" }
                                   object Label { RectTransform { size = (0, 0) } Text { text = "TODAY" fontSize = 24 } } }
                    object DayLabel { RectTransform { anchor = (0.5, 0) offset = (0, 28) size = (156, 32) } Text { text = "Day 4" fontSize = 24 } }
                    object Coin { RectTransform { anchor = (0.5, 0.3) size = (48, 48) } Image { sprite = "circle" color = "#ffd75a" } }
                    object RewardLabel { RectTransform { anchor = (0.5, 0.63) size = (160, 84) } Text { text = "" fontSize = 24 color = "#e8eef5" } }
                    # Drawn over the whole tile, so a day claimed this session no longer reads as today's.
                    object Claimed { active = false RectTransform { size = (0, 0) } Image { sprite = "panel" color = "#1a2430" }
                                     object Day { RectTransform { anchor = (0.5, 0) offset = (0, 28) size = (156, 32) } Text { text = "Day 4" fontSize = 24 color = "#8a97a6" } }
                                     object Tick { RectTransform { anchor = (0.5, 0.42) size = (64, 64) } Image { sprite = "ring" color = "#7fd08f" } }
                                     object Label { RectTransform { anchor = (0.5, 0.78) size = (156, 34) } Text { text = "CLAIMED" fontSize = 24 color = "#7fd08f" } } }
                }
                object "Day 5" {
                    RectTransform { size = (164, 232) }
                    Image { sprite = "panel" color = "#24384f" }
                    DailyRewardUI {
                        txtDay = @"RewardCalendar/CalendarPanel/Box/Days/Day 5/DayLabel":Text
                        txtReward = @"RewardCalendar/CalendarPanel/Box/Days/Day 5/RewardLabel":Text
                        imgBackground = @"RewardCalendar/CalendarPanel/Box/Days/Day 5":Image
                        day = 5 rewardedCoins = 3000 rewardedc1_bomb = 3 rewardedc4_bomb = 2
                        RotationSprite = @"RewardCalendar/CalendarPanel/Box/Days/Day 5/Glow"
                        AvailableImage = @"RewardCalendar/CalendarPanel/Box/Days/Day 5/Today"
                        ClaimedImage = @"RewardCalendar/CalendarPanel/Box/Days/Day 5/Claimed"
                        availableColor = "#2f9d8f" claimedColor = "#1a2430"
                    }
                    object Glow { active = false RectTransform { anchor = (0.5, 0.3) size = (76, 76) } Image { sprite = "ring" color = "#ffd75a" } }
                    object Today { active = false RectTransform { anchor = (0.5, 1) pivot = (0.5, 1) offset = (0, -6) size = (140, 34) }
                                   Image { sprite = "button" color = "#2f9d8f" }
                                   object Label { RectTransform { size = (0, 0) } Text { text = "TODAY" fontSize = 24 } } }
                    object DayLabel { RectTransform { anchor = (0.5, 0) offset = (0, 28) size = (156, 32) } Text { text = "Day 5" fontSize = 24 } }
                    object Coin { RectTransform { anchor = (0.5, 0.3) size = (48, 48) } Image { sprite = "circle" color = "#ffd75a" } }
                    object RewardLabel { RectTransform { anchor = (0.5, 0.63) size = (160, 84) } Text { text = "" fontSize = 24 color = "#e8eef5" } }
                    # Drawn over the whole tile, so a day claimed this session no longer reads as today's.
                    object Claimed { active = false RectTransform { size = (0, 0) } Image { sprite = "panel" color = "#1a2430" }
                                     object Day { RectTransform { anchor = (0.5, 0) offset = (0, 28) size = (156, 32) } Text { text = "Day 5" fontSize = 24 color = "#8a97a6" } }
                                     object Tick { RectTransform { anchor = (0.5, 0.42) size = (64, 64) } Image { sprite = "ring" color = "#7fd08f" } }
                                     object Label { RectTransform { anchor = (0.5, 0.78) size = (156, 34) } Text { text = "CLAIMED" fontSize = 24 color = "#7fd08f" } } }
                }
                object "Day 6" {
                    RectTransform { size = (164, 232) }
                    Image { sprite = "panel" color = "#24384f" }
                    DailyRewardUI {
                        txtDay = @"RewardCalendar/CalendarPanel/Box/Days/Day 6/DayLabel":Text
                        txtReward = @"RewardCalendar/CalendarPanel/Box/Days/Day 6/RewardLabel":Text
                        imgBackground = @"RewardCalendar/CalendarPanel/Box/Days/Day 6":Image
                        day = 6 rewardedCoins = 4000 rewardedc1_bomb = 4 rewardedc4_bomb = 3
                        RotationSprite = @"RewardCalendar/CalendarPanel/Box/Days/Day 6/Glow"
                        AvailableImage = @"RewardCalendar/CalendarPanel/Box/Days/Day 6/Today"
                        ClaimedImage = @"RewardCalendar/CalendarPanel/Box/Days/Day 6/Claimed"
                        availableColor = "#2f9d8f" claimedColor = "#1a2430"
                    }
                    object Glow { active = false RectTransform { anchor = (0.5, 0.3) size = (76, 76) } Image { sprite = "ring" color = "#ffd75a" } }
                    object Today { active = false RectTransform { anchor = (0.5, 1) pivot = (0.5, 1) offset = (0, -6) size = (140, 34) }
                                   Image { sprite = "button" color = "#2f9d8f" }
                                   object Label { RectTransform { size = (0, 0) } Text { text = "TODAY" fontSize = 24 } } }
                    object DayLabel { RectTransform { anchor = (0.5, 0) offset = (0, 28) size = (156, 32) } Text { text = "Day 6" fontSize = 24 } }
                    object Coin { RectTransform { anchor = (0.5, 0.3) size = (48, 48) } Image { sprite = "circle" color = "#ffd75a" } }
                    object RewardLabel { RectTransform { anchor = (0.5, 0.63) size = (160, 84) } Text { text = "" fontSize = 24 color = "#e8eef5" } }
                    # Drawn over the whole tile, so a day claimed this session no longer reads as today's.
                    object Claimed { active = false RectTransform { size = (0, 0) } Image { sprite = "panel" color = "#1a2430" }
                                     object Day { RectTransform { anchor = (0.5, 0) offset = (0, 28) size = (156, 32) } Text { text = "Day 6" fontSize = 24 color = "#8a97a6" } }
                                     object Tick { RectTransform { anchor = (0.5, 0.42) size = (64, 64) } Image { sprite = "ring" color = "#7fd08f" } }
                                     object Label { RectTransform { anchor = (0.5, 0.78) size = (156, 34) } Text { text = "CLAIMED" fontSize = 24 color = "#7fd08f" } } }
                }
                object "Day 7" {
                    RectTransform { size = (164, 232) }
                    Image { sprite = "panel" color = "#24384f" }
                    DailyRewardUI {
                        txtDay = @"RewardCalendar/CalendarPanel/Box/Days/Day 7/DayLabel":Text
                        txtReward = @"RewardCalendar/CalendarPanel/Box/Days/Day 7/RewardLabel":Text
                        imgBackground = @"RewardCalendar/CalendarPanel/Box/Days/Day 7":Image
                        day = 7 rewardedCoins = 5000 rewardedc1_bomb = 5 rewardedc4_bomb = 4
                        RotationSprite = @"RewardCalendar/CalendarPanel/Box/Days/Day 7/Glow"
                        AvailableImage = @"RewardCalendar/CalendarPanel/Box/Days/Day 7/Today"
                        ClaimedImage = @"RewardCalendar/CalendarPanel/Box/Days/Day 7/Claimed"
                        availableColor = "#2f9d8f" claimedColor = "#1a2430"
                    }
                    object Glow { active = false RectTransform { anchor = (0.5, 0.3) size = (76, 76) } Image { sprite = "ring" color = "#ffd75a" } }
                    object Today { active = false RectTransform { anchor = (0.5, 1) pivot = (0.5, 1) offset = (0, -6) size = (140, 34) }
                                   Image { sprite = "button" color = "#2f9d8f" }
                                   object Label { RectTransform { size = (0, 0) } Text { text = "TODAY" fontSize = 24 } } }
                    object DayLabel { RectTransform { anchor = (0.5, 0) offset = (0, 28) size = (156, 32) } Text { text = "Day 7" fontSize = 24 } }
                    object Coin { RectTransform { anchor = (0.5, 0.3) size = (48, 48) } Image { sprite = "circle" color = "#ffd75a" } }
                    object RewardLabel { RectTransform { anchor = (0.5, 0.63) size = (160, 84) } Text { text = "" fontSize = 24 color = "#e8eef5" } }
                    # Drawn over the whole tile, so a day claimed this session no longer reads as today's.
                    object Claimed { active = false RectTransform { size = (0, 0) } Image { sprite = "panel" color = "#1a2430" }
                                     object Day { RectTransform { anchor = (0.5, 0) offset = (0, 28) size = (156, 32) } Text { text = "Day 7" fontSize = 24 color = "#8a97a6" } }
                                     object Tick { RectTransform { anchor = (0.5, 0.42) size = (64, 64) } Image { sprite = "ring" color = "#7fd08f" } }
                                     object Label { RectTransform { anchor = (0.5, 0.78) size = (156, 34) } Text { text = "CLAIMED" fontSize = 24 color = "#7fd08f" } } }
                }
            }
            object Claim {
                RectTransform { anchor = (0.5, 0) pivot = (0.5, 0) offset = (0, 352) size = (300, 96) }
                Upright { anchor = (0.5, 0) pivot = (0.5, 0) offset = (0, 672) size = (300, 96) }
                Image { sprite = "button" color = "#3fae5a" }
                Button { onClick = [ { target = @RewardCalendar:DailyRewardsInterface, method = "OnClaimClick" } ] }
                object Label { RectTransform { size = (0, 0) } Text { text = "CLAIM" fontSize = 30 } }
            }
            object Countdown {
                active = false
                RectTransform { anchor = (0.5, 0) pivot = (0.5, 0) offset = (0, 352) size = (1180, 96) }
                Upright { anchor = (0.5, 0) pivot = (0.5, 0) offset = (0, 672) size = (680, 96) }
                Text { text = "" fontSize = 28 color = "#ffd75a" }
            }
            object Held {
                RectTransform { anchor = (0.5, 0) pivot = (0.5, 0) offset = (0, 454) size = (900, 34) }
                Upright { anchor = (0.5, 0) pivot = (0.5, 0) offset = (0, 780) size = (680, 34) }
                object Coins { RectTransform { anchor = (0.17, 0.5) size = (280, 34) } Upright { anchor = (0.17, 0.5) size = (220, 34) } Text { text = "Coins =  0" fontSize = 24 color = "#ffd75a" } }
                object Bombs { RectTransform { anchor = (0.5, 0.5) size = (280, 34) } Upright { anchor = (0.5, 0.5) size = (220, 34) } Text { text = "C1_Bomb =  0" fontSize = 24 } }
                object C4Bombs { RectTransform { anchor = (0.83, 0.5) size = (280, 34) } Upright { anchor = (0.83, 0.5) size = (220, 34) } Text { text = "C4_Bomb =  0" fontSize = 24 } }
            }
            object OffersHeading { RectTransform { anchor = (0.5, 0) pivot = (0.5, 0) offset = (0, 492) size = (900, 30) }
                                   Upright { anchor = (0.5, 0) pivot = (0.5, 0) offset = (0, 826) size = (680, 30) }
                                   Text { text = "WATCH A VIDEO FOR MORE" fontSize = 24 color = "#9fb3c8" } }
            object BombsByVideo {
                RectTransform { anchor = (0.5, 0) pivot = (0.5, 0) offset = (-260, 528) size = (230, 96) }
                Upright { anchor = (0.5, 0) pivot = (0.5, 0) offset = (-228, 866) size = (216, 96) }
                Image { sprite = "button" color = "#3d7fc1" }
                Button { onClick = [ { target = @RewardCalendar:DailyRewardsInterface, method = "ClickEvents", int = 7 } ] }
                PlayButtonClickSound { }
                object Label { RectTransform { size = (0, 0) } Text { text = "+2 BOMBS" fontSize = 24 } }
            }
            object C4ByVideo {
                RectTransform { anchor = (0.5, 0) pivot = (0.5, 0) offset = (0, 528) size = (230, 96) }
                Upright { anchor = (0.5, 0) pivot = (0.5, 0) offset = (0, 866) size = (216, 96) }
                Image { sprite = "button" color = "#3d7fc1" }
                Button { onClick = [ { target = @RewardCalendar:DailyRewardsInterface, method = "ClickEvents", int = 8 } ] }
                PlayButtonClickSound { }
                object Label { RectTransform { size = (0, 0) } Text { text = "+1 C4" fontSize = 24 } }
            }
            object CoinsByVideo {
                RectTransform { anchor = (0.5, 0) pivot = (0.5, 0) offset = (260, 528) size = (230, 96) }
                Upright { anchor = (0.5, 0) pivot = (0.5, 0) offset = (228, 866) size = (216, 96) }
                Image { sprite = "button" color = "#3d7fc1" }
                Button { onClick = [ { target = @RewardCalendar:DailyRewardsInterface, method = "ClickEvents", int = 9 } ] }
                PlayButtonClickSound { }
                object Label { RectTransform { size = (0, 0) } Text { text = "+100 COINS" fontSize = 24 } }
            }
            object CloseRewards {
                RectTransform { anchor = (1, 0) pivot = (1, 0) offset = (-16, 12) size = (130, 96) }
                Image { sprite = "button" color = "#8a8f98" }
                Button { onClick = [ { target = @RewardCalendar:DailyRewardsInterface, method = "OnCloseRewardsClick" }
                                    { target = @RewardCalendar:DailyRewardsInterface, method = "hideRewardMenu" } ] }
                PlayButtonClickSound { }
                object Label { RectTransform { size = (0, 0) } Text { text = "CLOSE" fontSize = 28 } }
            }
        }
        object RewardMessage {
            active = false
            RectTransform { size = (0, 0) }
            Image { sprite = "panel" color = "#00000090" }
            object Box {
                RectTransform { size = (640, 300) }
                Image { sprite = "panel" color = "#1f3a2a" }
                object Heading { RectTransform { anchor = (0.5, 0) offset = (0, 40) size = (600, 50) } Text { text = "REWARD!" fontSize = 36 color = "#ffd75a" } }
                object Text { RectTransform { anchor = (0.5, 0.45) size = (600, 70) } Text { text = "" fontSize = 26 } }
                object RewardOk {
                    RectTransform { anchor = (0.5, 1) offset = (0, -60) size = (220, 96) }
                    Image { sprite = "button" color = "#3fae5a" }
                    Button { onClick = [ { target = @RewardCalendar:DailyRewardsInterface, method = "OnCloseRewardsClick" } ] }
                    PlayButtonClickSound { }
                    object Label { RectTransform { size = (0, 0) } Text { text = "OK" fontSize = 26 } }
                }
            }
        }
    }
}
