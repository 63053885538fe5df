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

// CameraBounds: the box that holds what there is to see (a level's floors and walls).
// A follow camera that frames it shows as much of it across the screen as it holds: a
// box that fits is centred, and one that does not never leaves empty ground showing
// beyond one side while it runs off the other, whatever shape the screen has just
// turned to; the followed thing stays 30 % of the shorter side inside the edges.
class CameraBounds : public Component {
    QS_COMPONENT(CameraBounds)
public:
    Vec3 min, max;  ///< Corners in the object's own axes. [Unit: m]

    void fields(Fields& f) override;
    void on_enable() override;
    void on_disable() override;
    // Corner i (0 to 7) in world axes.
    Vec3 corner(int i) const;
};

}  // namespace qs
