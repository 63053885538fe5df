#pragma once
// Drops bombs where its object stands: the gameplay screen's two bomb buttons call it.
// A bomb is taken from the stored count; with none left nothing is placed.

#include "engine/core/component.h"

namespace qs::game {

class BombPlacingController : public Component {
    QS_COMPONENT(BombPlacingController)
public:
    Prefab BombPrefab;              ///< the simple bomb
    Prefab BombWithMaxRangePrefab;  ///< the C4 bomb

    void fields(Fields& f) override;
    void messages(Messages& m) override;
    void check(std::vector<std::string>& problems) const override;

    void PlaceBombOnGround();
    void PlaceBombWithMaxRangeOnGround();
    void PlaceBombOnGroundForTutorial();
    void PlaceBombWithMaxRangeOnGroundForTutorial();

private:
    GameObject* drop(const Prefab& bomb, Vec3 at);
    void place_from_hand(bool c4);
};

}  // namespace qs::game
