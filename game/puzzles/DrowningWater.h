#pragma once
// Deep water where the map has no floor. The player's height is held level most of the
// time, so it would walk on the water: instead a player inside this volume drowns,
// unless it rides a carrier. Give it a trigger volume over the gap.

#include <string>

#include "engine/core/component.h"

namespace qs::game {

class DrowningWater : public Component {
    QS_COMPONENT(DrowningWater)
public:
    std::string Cause = "DROWNED!";  ///< what the game-over panel says

    void fields(Fields& f) override;
    void needs(Needs& n) const override;
    void on_trigger_enter(Collider& other) override;
    void on_trigger_stay(Collider& other) override;
};

}  // namespace qs::game
