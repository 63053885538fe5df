/*
 * Draws one calendar tile from its public fields. Refresh runs from update and can also be called
 * straight after the fields change. Labels and marks are touched only where the wanted state
 * differs from what was last written or is now active.
 */
#include "game/economy/DailyRewardUI.h"

#include "engine/core/registry.h"

#include <string>

namespace qs::game {

void DailyRewardUI::fields(Fields& f) {
    QS_SETTING(f, txtDay);
    QS_SETTING(f, txtReward);
    QS_SETTING(f, imgBackground);
    QS_SETTING(f, day, .min = 1, .max = 7);
    QS_SETTING(f, rewardedCoins, .min = 0);
    QS_SETTING(f, rewardedc1_bomb, .min = 0);
    QS_SETTING(f, rewardedc4_bomb, .min = 0);
    QS_STATE(f, isClaimed);
    QS_STATE(f, isAvailable);
    QS_SETTING(f, RotationSprite);
    QS_SETTING(f, AvailableImage);
    QS_SETTING(f, ClaimedImage);
    QS_SETTING(f, availableColor);
    QS_SETTING(f, claimedColor);
}

void DailyRewardUI::Refresh() {
    // The shown values start at -1, so a first call with day 1 and no rewards still writes both
    // labels.
    if (txtDay && shown_day_ != day) txtDay->text = "Day " + std::to_string(day);
    if (txtReward && (shown_coins_ != rewardedCoins || shown_c1_ != rewardedc1_bomb || shown_c4_ != rewardedc4_bomb))
        txtReward->text = std::to_string(rewardedCoins) + " Coins,   C1 = " + std::to_string(rewardedc1_bomb) +
                          ",   c4 = " + std::to_string(rewardedc4_bomb);
    shown_day_ = day;
    shown_coins_ = rewardedCoins;
    shown_c1_ = rewardedc1_bomb;
    shown_c4_ = rewardedc4_bomb;
    if (RotationSprite && RotationSprite->active_self() != isAvailable) RotationSprite->set_active(isAvailable);
    if (AvailableImage && AvailableImage->active_self() != isAvailable) AvailableImage->set_active(isAvailable);
    if (ClaimedImage && ClaimedImage->active_self() != isClaimed) ClaimedImage->set_active(isClaimed);
    if (imgBackground) {
        // Taken once, before the first tint, so a tile first drawn as claimed can still return to
        // the scene's own colour.
        if (!unclaimed_color_) unclaimed_color_ = imgBackground->color;
        imgBackground->color = isClaimed ? claimedColor : *unclaimed_color_;
    }
}

QS_REGISTER_COMPONENT(DailyRewardUI)

}  // namespace qs::game
