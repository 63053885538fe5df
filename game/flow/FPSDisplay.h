#pragma once
// The frame-time overlay: the smoothed frame time and its frame rate in the top-left
// corner, in dark blue at a fiftieth of the screen's height. It measures unscaled time,
// so it keeps counting while the game is paused; under it, the 3D resolution and quality
// the renderer chose, where a window draws. Whether a scene carries one is the
// scene's choice; the windowed build switches it on and off with F3.

#include "engine/ui/immediate_gui.h"

namespace qs::game {

class FPSDisplay : public GuiDrawer {
    QS_COMPONENT(FPSDisplay)
public:
    float deltaTime = 0;  ///< smoothed frame time [Unit: s]

    void fields(Fields& f) override;
    void update() override;
    void on_gui(ImmediateGui& gui) override;
};

}  // namespace qs::game
