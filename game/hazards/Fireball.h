#pragma once
// A dragon's fireball. Whatever it flies into is pushed and gets the impact effect; a
// player part it meets is burnt, once, and the fireball is gone. Bodies on the
// ignore-ray-cast layer (the player's detection sphere among them) are passed through
// untouched. Its flight, and its removal when it meets a wall or flies out of range,
// belong to the dragon rig that launched it (DragonRig).

#include "engine/core/component.h"
#include "engine/core/game_object.h"

namespace qs::game {

class GameOverController;

class Fireball : public Component {
    QS_COMPONENT(Fireball)
public:
    float Force = 10;    ///< Push strength, applied times 100.
    float Radius = 10;   ///< Push radius, applied times 100. [Unit: m]
    Prefab explotion;    ///< The impact effect; each copy is removed 2 s later.
    Ref<GameObject> Player;
    Ref<GameOverController> gameOverControllerScript;
    bool playerinfire = false;

    void fields(Fields& f) override;
    void messages(Messages& m) override;
    void check(std::vector<std::string>& problems) const override;
    void on_enable() override;
    void on_trigger_enter(Collider& other) override;

    void PerformPlayerFireFun();
};

}  // namespace qs::game
