#pragma once
// The dragon rig's death state: once the fall is under way it settles the model (the
// rig's fifth child) onto the ground, and puts it back where it hangs when the state is
// left. It acts on rigs built as "Mouse" only.
//
// The engine's state machines carry no behaviours of their own, so this one sits on the
// rig's object beside the Animator and watches for the state it belongs to.

#include <string>

#include "engine/anim/animator.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"

namespace qs::game {

class Deathbehavior : public Component {
    QS_COMPONENT(Deathbehavior)
public:
    std::string state = "Dead";  ///< The animator state this behaviour belongs to.

    void fields(Fields& f) override;
    void awake() override;
    void update() override;

    // The state's update and exit, as the state machine would call them.
    void OnStateUpdate(Animator& animator);
    void OnStateExit(Animator& animator);

private:
    Ref<Animator> anim_;  ///< the rig's, found once; watched every frame
    bool in_state_ = false;
};

}  // namespace qs::game
