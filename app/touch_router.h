#pragma once
// TouchRouter: where a finger (or the mouse's left button) goes. A press that lands on
// a button or slider is the UI's; anywhere else it starts the drag that steers the
// on-screen joystick. The window routes the real fingers through it, and scripts'
// touch commands (tap, drag, lift) route theirs through the same one, headless too.

#include "engine/input/input_state.h"
#include "engine/ui/ui_painter.h"

namespace qs::app {

class TouchRouter {
public:
    explicit TouchRouter(UiPainter& ui) : ui_(ui) {}

    void down(World& world, InputState& in, const UiViewport& view, Vec2 screen);
    void move(World& world, InputState& in, const UiViewport& view, Vec2 screen);
    void up(World& world, InputState& in, const UiViewport& view, Vec2 screen);
    bool held() const { return held_; }

private:
    UiPainter& ui_;
    bool on_ui_ = false;
    bool held_ = false;
};

}  // namespace qs::app
