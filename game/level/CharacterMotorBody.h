#pragma once
// Scene glue: lets the player's rigid body carry the character motor's movement, so
// walls stop the player instead of being walked through.

#include "engine/core/component.h"

namespace qs::game {

class CharacterMotorBody : public Component {
    QS_COMPONENT(CharacterMotorBody)
public:
    void on_enable() override;
    void on_disable() override;
};

}  // namespace qs::game
