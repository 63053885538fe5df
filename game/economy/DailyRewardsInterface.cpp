/*
 * Runs the calendar's screen: it shows which day can be claimed, sends claims to the shared
 * calendar and pays out what the calendar announces. A claim travels from OnClaimClick through
 * ClaimPrize and back into OnClaimPrize, after which UpdateUI redraws the tiles. Between claims,
 * update counts down and checks the calendar again when the wait is over. Rewarded videos take a
 * separate path from ClickEvents to CompleteMethod, joined by RewardedVideoClickNo.
 */
#include "game/economy/DailyRewardsInterface.h"

#include <cstdio>

#include "engine/core/registry.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "game/core/AudioManager.h"
#include "game/core/GlobalStringsContainer.h"
#include "game/core/playerPreferenceManagerScript.h"
#include "game/core/services.h"
#include "game/economy/DailyRewards.h"

namespace qs::game {

void DailyRewardsInterface::fields(Fields& f) {
    QS_SETTING(f, dailyRewardPanal);
    QS_SETTING(f, dailyRewardPrefab);
    QS_SETTING(f, panelReward);
    QS_SETTING(f, txtReward);
    QS_SETTING(f, btnClaim);
    QS_SETTING(f, txtTimeDue);
    QS_SETTING(f, dailyRewardsGroup);
    QS_SETTING(f, DailyRewardsButton);
    QS_SETTING(f, CoinsText);
    QS_SETTING(f, SimpleBombText);
    QS_SETTING(f, c4BombText);
    QS_STATE(f, RewardedVideoClickNo);
}

void DailyRewardsInterface::messages(Messages& m) {
    m.method("OnClaimClick", [this] { OnClaimClick(); })
        .method("OnCloseRewardsClick", [this] { OnCloseRewardsClick(); })
        .method("showRewardMenu", [this] { showRewardMenu(); })
        .method("hideRewardMenu", [this] { hideRewardMenu(); })
        .method_with<int>("ClickEvents", [this](int n) { ClickEvents(n); })
        .method("OnResetClick", [this] { OnResetClick(); })
        .method("OnAdvanceDayClick", [this] { OnAdvanceDayClick(); })
        .method("OnAdvanceHourClick", [this] { OnAdvanceHourClick(); });
}

DailyRewards& DailyRewardsInterface::calendar() { return DailyRewards::instance(world()); }

void DailyRewardsInterface::awake() {
    // Hidden first; UpdateUI, called from start, opens it again if a day can be claimed.
    if (dailyRewardPanal) dailyRewardPanal->set_active(false);
}

void DailyRewardsInterface::start() {
    DailyRewards& cal = calendar();
    cal.CheckRewards();
    // DayCallbacks::invoke runs over a copy of its list, so a callback can still be called after
    // on_destroy has removed it. The lambdas therefore test a Ref instead of capturing this.
    Ref<DailyRewardsInterface> self = this;
    claim_sub_ = cal.onClaimPrize.add([self](int day) {
        if (self) self->OnClaimPrize(day);
    });
    already_sub_ = cal.onPrizeAlreadyClaimed.add([self](int day) {
        if (self) self->OnPrizeAlreadyClaimed(day);
    });
    UpdateUI();
    UpdateUserInHandAsset();
}

void DailyRewardsInterface::on_destroy() {
    // Reads the registered instance directly, since calendar() could create a new calendar during
    // teardown.
    if (DailyRewards* cal = DailyRewards::_instance.get()) {
        cal->onClaimPrize.remove(claim_sub_);
        cal->onPrizeAlreadyClaimed.remove(already_sub_);
    }
}

void DailyRewardsInterface::update() {
    DailyRewards& cal = calendar();
    if (txtTimeDue && txtTimeDue->active_and_enabled()) {
        // Seconds until 24 hours have passed since the last claim. Claimed at 10:00:00, with the
        // timer at 12:30:00 the same day: 86400 - 9000 = 77400, shown as 21:30:00.
        std::int64_t remaining = 24 * 3600 + platform::to_unix_seconds(cal.lastRewardTime) - platform::to_unix_seconds(cal.timer);
        if (remaining > 0) {
            if (remaining != shown_remaining_) {
                // All the hours, not the hours within a day: with the clock set back the
                // wait is more than a day, and "01:00:00" for 25 hours would be a lie.
                // Written into the text's own storage: it changes every second it shows.
                char line[80];
                // The fixed text, minutes and seconds take 37 characters, and a 64-bit count of
                // seconds divided by 3600 has at most 16 digits, so the line fits in 80.
                std::snprintf(line, sizeof line, "Return in %02lld:%02d:%02d to claim your reward",
                              static_cast<long long>(remaining / 3600), static_cast<int>(remaining / 60 % 60),
                              static_cast<int>(remaining % 60));
                txtTimeDue->text.assign(line);
                shown_remaining_ = remaining;
            }
        } else {
            // Once a tile is available, UpdateUI hides this text, so the check is not repeated on
            // the next frame.
            cal.CheckRewards();
            UpdateUI();
            return;
        }
    }
    UpdateUserInHandAsset();
    auto* store = playerPreferenceManagerScript::instance.use();
    if (!store) return;
    int coins = store->GetTotalGolds();
    // Said when it changes rather than every frame, which would bury the log.
    if (coins != logged_coins_) Log::info("Coins " + std::to_string(coins));
    logged_coins_ = coins;
}

void DailyRewardsInterface::UpdateUI() {
    DailyRewards& cal = calendar();
    bool available = false;
    const int days = static_cast<int>(cal.rewards.size());
    // Days count from 1 and tiles from 0. The loop ends with the shorter list: seven days with
    // five tiles draws days 1 to 5.
    for (int i = 1; i <= days && static_cast<std::size_t>(i) <= DailyRewardsButton.size(); ++i) {
        DailyRewardUI* tile = DailyRewardsButton[static_cast<std::size_t>(i - 1)].get();
        if (!tile) continue;
        if (dailyRewardsGroup && tile->object().parent() != dailyRewardsGroup.get())
            tile->object().set_parent(dailyRewardsGroup.get());
        tile->object().set_local_scale({1, 1, 0});
        tile->day = i;
        // With lastReward 3 and availableReward 4, tiles 1 to 3 are claimed, tile 4 is available
        // and the rest are neither.
        tile->isAvailable = i == cal.availableReward;
        tile->isClaimed = i <= cal.lastReward;
        if (tile->isAvailable) {
            if (dailyRewardPanal) dailyRewardPanal->set_active(true);  // the calendar opens by itself
            available = true;
        }
        tile->Refresh();
    }
    if (btnClaim) btnClaim->object().set_active(available);
    if (txtTimeDue) txtTimeDue->object().set_active(!available);
    // The countdown writes positive values only, so -1 makes the next update that shows it write
    // the line afresh.
    shown_remaining_ = -1;
}

void DailyRewardsInterface::OnClaimClick() {
    if (auto* audio = AudioManager::instance.use()) audio->PlaySound(GlobalStringsContainer::ClaimButtonSound);
    DailyRewards& cal = calendar();
    // ClaimPrize pays through the callback and checks the calendar again before it returns, so
    // UpdateUI has to follow it. With nothing available this passes day 0, which takes the
    // already-claimed branch.
    cal.ClaimPrize(cal.availableReward);
    UpdateUI();
}

void DailyRewardsInterface::OnCloseRewardsClick() {
    if (panelReward) panelReward->set_active(false);
}

void DailyRewardsInterface::showRewardMenu() {
    if (dailyRewardPanal) dailyRewardPanal->set_active(true);
}

void DailyRewardsInterface::hideRewardMenu() {
    if (dailyRewardPanal) dailyRewardPanal->set_active(false);
}

// Runs inside the settings transaction ClaimPrize holds open, before the claim is recorded and
// before CheckRewards moves availableReward on. That order is why d still equals the day being
// claimed.
void DailyRewardsInterface::OnClaimPrize(int day) {
    if (panelReward) panelReward->set_active(true);
    DailyRewards& cal = calendar();
    const int d = cal.availableReward;
    Log::info("Daily reward day " + std::to_string(d));
    struct Grant {
        const char* tail;  // after "You got C coins!"
        int simple, c4;
    };
    // Indexed by the day less one: day 4 reads grants[3], 2 simple bombs and 1 c4. The text and
    // the counts are written separately, so a change to one needs the same change in the other.
    static constexpr Grant grants[] = {
        {"", 0, 0},
        {"", 0, 0},
        {" &  C1_Bomb", 1, 0},
        {",  2 C1_Bomb &  1 C4_Bomb", 2, 1},
        {",  3 C1_Bomb &  2 C4_Bomb", 3, 2},
        {",  4 C1_Bomb &  3 C4_Bomb", 4, 3},
        {",  5 C1_Bomb &  4 C4_Bomb", 5, 4},
    };
    if (d >= 1 && d <= 7) {
        const Grant& g = grants[d - 1];
        const int coins = cal.reward_of(day);
        if (txtReward) txtReward->text = "You got " + std::to_string(coins) + " coins!" + g.tail;
        if (auto* store = playerPreferenceManagerScript::instance.use()) {
            store->SetTotalGolds(coins);
            if (g.simple) store->SetTotalbomb1_InHand(g.simple);
            if (g.c4) store->SetTotalc4_BombInHand(g.c4);
        }
    }
    UpdateUserInHandAsset();
}

void DailyRewardsInterface::OnPrizeAlreadyClaimed(int) {}

void DailyRewardsInterface::UpdateUserInHandAsset() {
    auto* store = playerPreferenceManagerScript::instance.use();
    if (!store) return;
    int coins = store->GetTotalGolds(), c1 = store->GetTotalbomb1_InHand(), c4 = store->GetTotalc4_BombInHand();
    // This runs from update as well as after a claim, so a label's text is built only when its
    // total has changed.
    if (CoinsText && coins != shown_coins_) CoinsText->text = "Coins =  " + std::to_string(coins);
    if (SimpleBombText && c1 != shown_c1_) SimpleBombText->text = "C1_Bomb =  " + std::to_string(c1);
    if (c4BombText && c4 != shown_c4_) c4BombText->text = "C4_Bomb =  " + std::to_string(c4);
    shown_coins_ = coins;
    shown_c1_ = c1;
    shown_c4_ = c4;
}

void DailyRewardsInterface::ClickEvents(int name) {
    // These are the offers CompleteMethod pays for; a new one needs a case there as well as a
    // place in this test.
    if (name != 7 && name != 8 && name != 9) return;
    RewardedVideoClickNo = name;
    // An answer that comes after this screen is destroyed is dropped by the Ref test.
    Ref<DailyRewardsInterface> self = this;
    ads(*this).show_rewarded([self](bool completed, std::string advertiser) {
        if (self) self->CompleteMethod(completed, advertiser);
    });
}

void DailyRewardsInterface::CompleteMethod(bool completed, const std::string& advertiser) {
    Log::info("Closed rewarded from: " + advertiser + " -> Completed " + (completed ? "True" : "False"));
    // One video, one answer: a second answer for the same video finds nothing to grant.
    const int offer = RewardedVideoClickNo;
    // Cleared before the completed test, so an unfinished video uses up its offer too.
    RewardedVideoClickNo = 0;
    if (!completed) {
        Log::info("UserDid Not Rewarded ");
        return;
    }
    auto* store = playerPreferenceManagerScript::instance.use();
    if (!store) return;
    auto reward = store->transaction();
    switch (offer) {
        case 7: store->SetTotalbomb1_InHand(2); break;
        case 8: store->SetTotalc4_BombInHand(1); break;
        case 9: store->SetTotalGolds(100); break;
        default: break;
    }
}

void DailyRewardsInterface::OnResetClick() {
    DailyRewards& cal = calendar();
    cal.Reset();
    // With no claim stored, CheckRewards returns before it sets lastRewardTime, and the old time
    // would go on feeding the countdown. A date in year 1 makes that wait read as long over.
    cal.lastRewardTime = platform::LocalDateTime{1, 1, 1, 0, 0, 0, 0};
    cal.CheckRewards();
    UpdateUI();
}

void DailyRewardsInterface::OnAdvanceDayClick() {
    DailyRewards& cal = calendar();
    // Moves the calendar's timer, not the device clock, and a claim made afterwards is stored with
    // the moved time. One press right after a claim reaches 24 hours and offers the next day; a
    // second without claiming reaches 48 and starts again at day 1.
    cal.timer = platform::add_seconds(cal.timer, 24 * 3600);
    cal.CheckRewards();
    UpdateUI();
}

void DailyRewardsInterface::OnAdvanceHourClick() {
    DailyRewards& cal = calendar();
    // The same shift in smaller steps: 24 presses equal one OnAdvanceDayClick.
    cal.timer = platform::add_seconds(cal.timer, 3600);
    cal.CheckRewards();
    UpdateUI();
}

QS_REGISTER_COMPONENT(DailyRewardsInterface)

}  // namespace qs::game
