#pragma once
// KeepOut marks a piece of the HUD (a counter, a row of buttons, the banner's slot, a
// hint strip) as screen that the follow camera keeps the player, and the exit while it
// shows, out of: what the player must see is never under a button. The rectangles are
// read every frame from the pieces' own RectTransforms, so a layout that moves a
// button (a left-handed one, a narrow screen) moves its keep-out with it.
//
// ScreenFrame gathers them for one frame and answers the geometry the camera asks:
// whether a disc on the screen is clear, and the smallest move that clears it.

#include <vector>

#include "engine/core/component.h"
#include "engine/ui/widgets.h"

namespace qs {

class KeepOut : public Component {
    QS_COMPONENT(KeepOut)
public:
    float margin = 0;  ///< Added on every side of the rectangle. [Unit: reference px] [Limit: >= 0]

    void fields(Fields& f) override;
    void on_enable() override;
    void on_disable() override;
    // The object's rectangle grown by the margin; empty without a RectTransform.
    Rect rect() const;
};

class ScreenFrame {
public:
    ScreenFrame() { keep_out_.reserve(32); }
    // The world's UI screen and the rectangles of its active keep-outs, but for those on
    // except (a piece placing itself clear of the others), and the screen's insets (a
    // notch, the home bar) as bands along its edges.
    void gather(const World& world, const GameObject* except = nullptr);
    // For tests and tools: a screen and rectangles of their own.
    void set(Rect screen, const std::vector<Rect>& keep_out);

    const Rect& screen() const { return screen_; }
    const std::vector<Rect>& keep_out() const { return keep_out_; }

    // A disc of radius r at p touches no keep-out rectangle. [Unit: reference px]
    bool clear(Vec2 p, float r) const;
    // Any of the disc lies on the screen.
    bool on_screen(Vec2 p, float r) const;
    // Whole on the screen and clear.
    bool free(Vec2 p, float r) const { return clear(p, r) && inside(p, r); }
    // The shortest move that makes the disc free, {0, 0} when it is free already; onto
    // the screen alone when no place is free.
    Vec2 clearing_move(Vec2 p, float r) const;
    // The four moves that take the whole disc off the screen, one past each edge,
    // shortest first.
    void leaving_moves(Vec2 p, float r, Vec2 (&ways)[4]) const;

private:
    bool inside(Vec2 p, float r) const;
    Rect screen_{0, 0, kReferenceWidth, kReferenceHeight};
    std::vector<Rect> keep_out_;
};

}  // namespace qs
