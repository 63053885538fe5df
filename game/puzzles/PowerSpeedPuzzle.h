#pragma once
// Marks a speed pad in level data; it does nothing itself and nothing refers to it.

#include "engine/core/component.h"

namespace qs::game {

class PowerSpeedPuzzle : public Component {
    QS_COMPONENT(PowerSpeedPuzzle)
};

}  // namespace qs::game
