#pragma once
// An arrow over a HUD button that a level's lesson is about (the first bomb level's
// BOMB, the first C4 level's C4): it bobs just above the button, wherever the layout
// puts it (a left-handed HUD, an upright screen), until the player has pressed it once.

#include <string>

#include "engine/core/component.h"
#include "engine/ui/widgets.h"

namespace qs::game {

class ButtonPointer : public Component {
    QS_COMPONENT(ButtonPointer)
public:
    std::string Target;    ///< The button's path in the scene ("Hud/SimpleBomb").
    float Gap = 8;         ///< Between the arrow's tip and the button. [Unit: reference px]
    float Bob = 12;        ///< How far the arrow bobs. [Unit: reference px]
    float Period = 0.9f;   ///< One bob. [Unit: s] [Limit: > 0]
    float clock = 0;       ///< state: time into the bobbing

    void fields(Fields& f) override;
    void check(std::vector<std::string>& problems) const override;
    void update() override;

private:
    Ref<Button> button_;
    unsigned clicks_before_ = 0;
};

}  // namespace qs::game
