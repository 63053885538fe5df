#pragma once
// A three-part spinner: turns its left, middle and right parts about their own up,
// forward and right axes. Unlike RotateHurdles it keeps its pace whatever the frame rate.

#include "engine/core/component.h"

namespace qs::game {

class RotateFromAtoB_ThenBtoA : public Component {
    QS_COMPONENT(RotateFromAtoB_ThenBtoA)
public:
    float degreeStep = 45;  ///< Degrees per second of each of the three turns a frame makes.
    Ref<GameObject> left;
    Ref<GameObject> middle;
    Ref<GameObject> right;

    void fields(Fields& f) override;
    void check(std::vector<std::string>& problems) const override;
    void update() override;
};

}  // namespace qs::game
