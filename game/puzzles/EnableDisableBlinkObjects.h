#pragma once
// Blinks hint objects and hint images: half a second hidden, half a second shown, for
// as long as its object is on. Objects blink by being switched off and on; images by
// their display alone, so the object (and a button on it) stays live. The blinking
// starts once, before the first frame: switched off and on again, it stays still.

#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"

namespace qs::game {

class EnableDisableBlinkObjects : public Component {
    QS_COMPONENT(EnableDisableBlinkObjects)
public:
    static constexpr float kPhase = 0.5f;  ///< hidden, then shown [Unit: s]

    std::vector<Ref<GameObject>> GameObjects;
    std::vector<Ref<GameObject>> ImagesGameObjects;  ///< each carries an Image

    void fields(Fields& f) override;
    void messages(Messages& m) override;
    void start() override;
    Routine ShowHideCall();
    Routine ShowHideCall2();

private:
    void show_objects(bool on);
    void show_images(bool on);
};

}  // namespace qs::game
