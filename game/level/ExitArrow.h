#pragma once
// ExitArrow: while the level's exit is out of view, an arrow at the screen's edge points
// the way to it. It sits on a HUD object; its Pointer child (an Image drawn as an
// "arrow", with a KeepOut) is moved along the edge and turned towards the exit, clear of
// the rest of the HUD, and hidden while the exit shows or the player is gone.

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/ui/keep_out.h"
#include "engine/ui/widgets.h"

namespace qs {
class OrthoCamera;
}

namespace qs::game {

class GameComplete;

class ExitArrow : public Component {
    QS_COMPONENT(ExitArrow)
public:
    Ref<GameObject> Pointer;
    float EdgeInset = 64;  ///< From the screen's edge to the arrow's middle. [Unit: reference px]

    void fields(Fields& f) override;
    void late_update() override;

private:
    Ref<GameComplete> exit_;
    Ref<OrthoCamera> camera_;
    ScreenFrame frame_;
};

}  // namespace qs::game
