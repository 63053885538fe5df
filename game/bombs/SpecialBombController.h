#pragma once
// The C4 bomb's fuse: armed by the player's touch, it counts "1" to "4" with a beep and
// then, 1.3 s after arming, switches on its four beams (BomberController).

#include "engine/core/component.h"
#include "engine/gfx/gfx.h"

namespace qs::game {

class BomberController;

class SpecialBombController : public Component {
    QS_COMPONENT(SpecialBombController)
public:
    Ref<TextMesh> BombCounting;
    Ref<BomberController> BomberControllerScript;
    bool expl = false;

    void fields(Fields& f) override;
    void messages(Messages& m) override;
    void check(std::vector<std::string>& problems) const override;
    void on_trigger_enter(Collider& other) override;

    Routine Explosion();

private:
    void show(const char* digit);
};

}  // namespace qs::game
