#pragma once
// CameraWatch: marks what the player must see (the player, the exit). The follow camera
// keeps a watched thing that is on the screen clear of the HUD's keep-out rectangles:
// the thing it follows is moved clear, and anything else watched is moved clear too
// when that leaves the followed one clear, else out of view.

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace qs {

class CameraWatch : public Component {
    QS_COMPONENT(CameraWatch)
public:
    float height = 0;    ///< The watched point above the object's origin. [Unit: m]
    float radius = 0.5f; ///< The disc round it that must stay clear. [Unit: m] [Limit: >= 0]

    void fields(Fields& f) override;
    void on_enable() override;
    void on_disable() override;
    Vec3 point() const;
};

}  // namespace qs
