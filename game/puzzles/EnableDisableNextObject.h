#pragma once
// One step of a level's walk-through: a zone the player is sent to, with the hint
// that points there. Reaching it hides the hint and shows the next step; reaching the
// last step marks the level's tutorial done (it is skipped from the next load on).
// Each zone hides its successor when it comes on, so a chain shows one step at a time.
//
// The last zone needs the scene's TutorialHandler for the key it writes: a level
// without one is refused, and at run time such a zone says so once and writes nothing.

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "game/flow/TutorialHandler.h"

namespace qs::game {

class EnableDisableNextObject : public Component {
    QS_COMPONENT(EnableDisableNextObject)
public:
    Ref<GameObject> NextObjectToEnable;       ///< the next zone or hint; empty on the last step
    Ref<GameObject> PreviousObjectToDisable;  ///< this step's hint, shown until it is reached
    Ref<TutorialHandler> tutorialHandlerScript;

    void fields(Fields& f) override;
    void needs(Needs& n) const override;
    void check(std::vector<std::string>& problems) const override;
    void on_enable() override;
    void on_trigger_enter(Collider& other) override;

private:
    bool told_no_handler_ = false;
};

}  // namespace qs::game
