#pragma once
// The level's exit: walking into it wins the level and moves the stored progress on;
// about six seconds later the level-complete panel opens.

#include "engine/core/component.h"
#include "engine/core/game_object.h"

namespace qs::game {

class GameComplete : public Component {
    QS_COMPONENT(GameComplete)
public:
    Ref<GameObject> PlayerExitCamera;
    Ref<GameObject> playerInSlowRunningMotion;
    Ref<GameObject> GameWinPose;
    Ref<GameObject> Player;
    Ref<GameObject> ShurliyaanParticle;
    bool LevCrossCheck = false;

    void fields(Fields& f) override;
    void messages(Messages& m) override;
    void on_enable() override;
    void needs(Needs& n) const override;
    void on_trigger_enter(Collider& other) override;
    Routine LevWinFun();
};

}  // namespace qs::game
