#pragma once
// A back-and-forth mover: slides its object between two local positions, one leg per
// 1 / speed seconds, resting exactly on the end point in the frame a leg ends.

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace qs::game {

class Move_AtoB_then_BtoA : public Component {
    QS_COMPONENT(Move_AtoB_then_BtoA)
public:
    Vec3 pointA{-2, 0, 0};  ///< Local position where the first leg starts. [Unit: m]
    Vec3 pointB{2, 0, 0};   ///< Local position where it ends. [Unit: m]
    float speed = 1;        ///< [Unit: legs per second]
    float t = 0;            ///< Progress of the current leg, 0 to 1.

    void fields(Fields& f) override;
    void update() override;
};

}  // namespace qs::game
