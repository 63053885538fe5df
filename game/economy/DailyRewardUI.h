#pragma once
// One day's tile in the reward calendar: its day, what it announces, and whether it
// is the day to claim or already claimed.

#include <optional>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/ui/widgets.h"

namespace qs::game {

class DailyRewardUI : public Component {
    QS_COMPONENT(DailyRewardUI)
public:
    Ref<Text> txtDay;
    Ref<Text> txtReward;
    Ref<Image> imgBackground;
    int day = 1;
    int rewardedCoins = 0;
    int rewardedc1_bomb = 0;
    int rewardedc4_bomb = 0;
    bool isClaimed = false;
    bool isAvailable = false;
    Ref<GameObject> RotationSprite;
    Ref<GameObject> AvailableImage;
    Ref<GameObject> ClaimedImage;
    Color availableColor{1, 1, 1, 1};
    Color claimedColor{1, 1, 1, 1};

    void fields(Fields& f) override;
    void update() override { Refresh(); }

    // Shows the state, switching the marks off as well as on: after the week wraps or
    // the calendar starts again, a tile claimed last week is unclaimed.
    void Refresh();

private:
    // What the labels were last written from, so a frame that changes nothing builds
    // no text.
    int shown_day_ = -1, shown_coins_ = -1, shown_c1_ = -1, shown_c4_ = -1;
    // The background as the scene drew it, for an unclaimed tile.
    std::optional<Color> unclaimed_color_;
};

}  // namespace qs::game
