#pragma once
// The reward calendar's panel: seven day tiles, the claim button or the countdown to
// the next claim, the reward message, the bombs and coins in hand, and three
// rewarded-video offers.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/ui/widgets.h"
#include "game/economy/DailyRewardUI.h"

namespace qs::game {

class DailyRewards;

class DailyRewardsInterface : public Component {
    QS_COMPONENT(DailyRewardsInterface)
public:
    Ref<GameObject> dailyRewardPanal;
    Ref<GameObject> dailyRewardPrefab;  // not used
    Ref<GameObject> panelReward;
    Ref<Text> txtReward;
    Ref<Button> btnClaim;
    Ref<Text> txtTimeDue;
    Ref<GameObject> dailyRewardsGroup;
    std::vector<Ref<DailyRewardUI>> DailyRewardsButton;  // the tiles, in day order
    Ref<Text> CoinsText;
    Ref<Text> SimpleBombText;
    Ref<Text> c4BombText;
    int RewardedVideoClickNo = 0;

    void fields(Fields& f) override;
    void messages(Messages& m) override;
    void awake() override;
    void start() override;
    void update() override;
    void on_destroy() override;

    void OnClaimClick();
    void OnCloseRewardsClick();
    void showRewardMenu();
    void hideRewardMenu();
    void ClickEvents(int name);
    void CompleteMethod(bool completed, const std::string& advertiser);
    void OnResetClick();
    void OnAdvanceDayClick();
    void OnAdvanceHourClick();
    void OnClaimPrize(int day);
    void OnPrizeAlreadyClaimed(int day);

    void UpdateUI();
    void UpdateUserInHandAsset();

private:
    DailyRewards& calendar();

    int claim_sub_ = 0, already_sub_ = 0;
    // What the counters and the countdown were last written from, so an unchanged
    // frame builds no text.
    int shown_coins_ = -1, shown_c1_ = -1, shown_c4_ = -1;
    std::int64_t shown_remaining_ = -1;
    int logged_coins_ = -1;
};

}  // namespace qs::game
