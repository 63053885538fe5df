#pragma once
// Lock and unlock blinking: every image of the list shows the locked picture for half a
// second, then the unlocked one for half a second, for as long as the object is on.

#include <vector>

#include "engine/core/component.h"
#include "engine/ui/widgets.h"

namespace qs::game {

class UI_AnimationScript : public Component {
    QS_COMPONENT(UI_AnimationScript)
public:
    static constexpr float kHalfCycle = 0.5f;  ///< [Unit: s]

    Sprite LockedSprite;
    Sprite UnlockedSprite;
    std::vector<Ref<Image>> ArryOfSprites;

    void fields(Fields& f) override;
    void messages(Messages& m) override;
    void start() override;
    Routine call();

private:
    void show(const Sprite& s);
};

}  // namespace qs::game
