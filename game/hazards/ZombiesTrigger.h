#pragma once
// The zombie button: the first time the player steps on it, it sinks, the zombie music
// starts a second later and the zombies (ordinary guards) are released one by one, 3 s
// apart, each chasing the player as an alerted guard does.

#include <vector>

#include "engine/anim/tween_animation.h"
#include "engine/core/component.h"
#include "game/hazards/EnemyAI.h"

namespace qs::game {

class ZombiesTrigger : public Component {
    QS_COMPONENT(ZombiesTrigger)
public:
    Ref<TweenAnimation> ButtonMoveDownAnimation;   ///< sinks the button; its object is the button's cap
    Ref<TweenAnimation> SkeletonFadeOffAnimation;  ///< the skeleton decoration's own tween
    bool ZombieButtonPressed = false;              ///< the button works once
    std::vector<Ref<EnemyAI>> Z_enemyAI_Parent;    ///< released in this order

    void fields(Fields& f) override;
    void messages(Messages& m) override;
    void check(std::vector<std::string>& problems) const override;
    void needs(Needs& n) const override;
    void on_trigger_enter(Collider& other) override;

    Routine ZombieFunCalling();
    void DisableZombieButton();
};

}  // namespace qs::game
