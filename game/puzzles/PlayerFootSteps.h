#pragma once
// On the player's animated model: the walking and running clips call these as each
// foot lands.

#include "engine/core/component.h"

namespace qs::game {

class PlayerFootSteps : public Component {
    QS_COMPONENT(PlayerFootSteps)
public:
    void messages(Messages& m) override;
    void LeftFootStep();
    void RightFootStep();
};

}  // namespace qs::game
