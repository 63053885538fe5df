#pragma once
// The main menu's skin shop: five slots for skins 1 to 5, each showing its skin as
// owned or for sale, and the buy buttons of the two skins sold for coins.

#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/ui/widgets.h"

namespace qs::game {

class SkinLockingUnlockingController : public Component {
    QS_COMPONENT(SkinLockingUnlockingController)
public:
    std::vector<Ref<Button>> SkinButtons;     // slot s shows skin s + 1
    std::vector<Ref<GameObject>> PriceImage;  // slot s's price tag, shown while it is for sale

    void fields(Fields& f) override;
    void messages(Messages& m) override;
    void start() override;

    // 0 buys skin 1 for 10000 coins, 1 buys skin 2 for 15000; others do nothing.
    void SkinClickEvents(int name);
    void UnlockSkinThroughCoins(int SkinNo, int CoinsComsumed);
    void BuyPlayerSkin(int SkinNo);
    void CheckLockingUnLockingSkin();
};

}  // namespace qs::game
