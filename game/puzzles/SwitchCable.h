#pragma once
// A cable on the floor from a switch to what it works: the door, the laser, the field,
// the bomb or the alarm. It lets a player see what a switch does long after its hint
// has gone, and goes dark once a switch that fires once has fired.
//
// Put it with a LineRenderer on a child of the switch; it finds the switch's Power
// above it and draws when the level starts.

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/gfx/gfx.h"

namespace qs::game {

class Power;

class SwitchCable : public Component {
    QS_COMPONENT(SwitchCable)
public:
    float height = 0.04f;                    ///< above the floor [Unit: m]
    Color spentColour{0.3f, 0.3f, 0.32f, 1}; ///< once the switch has done its work

    void fields(Fields& f) override;
    void start() override;
    void update() override;

private:
    Ref<Power> power_;
    Ref<LineRenderer> line_;
    bool spent_ = false;
};

}  // namespace qs::game
