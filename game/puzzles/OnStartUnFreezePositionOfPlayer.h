#pragma once
// In the gameplay scene: every 6 seconds frees the player's body for a second, then
// pins its height (rotation and ground position free), so a player nudged off the
// floor settles back and cannot be lifted by what it walks into.

#include "engine/core/component.h"

namespace qs::game {

class OnStartUnFreezePositionOfPlayer : public Component {
    QS_COMPONENT(OnStartUnFreezePositionOfPlayer)
public:
    void messages(Messages& m) override;
    void start() override;
    Routine UpdatePlayerYaxisPostion();
};

}  // namespace qs::game
