#pragma once
// The bomb-pack shop: six buttons, each selling a pack of simple (C1) or C4 bombs
// for coins.

#include "engine/core/component.h"

namespace qs::game {

class StoreController : public Component {
    QS_COMPONENT(StoreController)
public:
    void messages(Messages& m) override;

    // name: the shop button's number, 0 to 5; any other does nothing.
    void ClickEvents(int name);
    void AwardC1_BombThroughCoins(int C1Bomb_Amount, int CoinsComsumed);
    void AwardC4_BombThroughCoins(int C4Bomb_Amount, int CoinsComsumed);
};

}  // namespace qs::game
