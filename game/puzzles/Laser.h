#pragma once
// The CCTV laser: a beam along the object's forward axis that ends the player who
// crosses it, once. A switch cuts it by deactivating its object.

#include "engine/core/component.h"
#include "engine/gfx/gfx.h"
#include "game/level/GameOverController.h"

namespace qs::game {

class Laser : public Component {
    QS_COMPONENT(Laser)
public:
    int length = 5000;  ///< Reach of the drawn beam when the ray meets nothing. [Unit: m]
    Ref<LineRenderer> lr;
    bool IsGameOver = false;
    Ref<GameOverController> GameOverFunctionScript;

    void fields(Fields& f) override;
    void check(std::vector<std::string>& problems) const override;
    void on_enable() override;
    void start() override;
    void update() override;
};

}  // namespace qs::game
