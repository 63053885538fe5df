#pragma once
// Scene glue: lets the player's rigid body carry the character motor's movement, so
// walls stop the player instead of being walked through.
//
// While the body's height is pinned (the gameplay scene pins it most of the time), it is
// kept standing on the floor's top: a body pinned where it rested sits a little into the
// floor, and its box's lower edge then runs into the side of the next floor piece
// wherever two pieces meet, with no way to climb that millimetre.

#include "engine/core/component.h"

namespace qs::game {

class CharacterMotorBody : public Component {
    QS_COMPONENT(CharacterMotorBody)
public:
    void on_enable() override;
    void on_disable() override;

    // How deep a pinned body must sit for it to be lifted (less is left alone, so a body
    // resting flush is not moved every frame), the deepest it is lifted from, and how far
    // above its feet it looks for the floor's top. [Unit: m]
    static constexpr float kLeastSunk = 0.0002f;
    static constexpr float kMostSunk = 0.02f;
    static constexpr float kFloorProbe = 0.1f;
};

}  // namespace qs::game
