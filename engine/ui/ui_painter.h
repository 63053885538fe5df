#pragma once
// Draws the UI models (images, labels, buttons, sliders, fade groups) in screen space
// with Dear ImGui's draw lists, and turns taps and clicks on the screen back into
// button presses and slider drags.
//
// Layouts are made for a 1280 x 720 reference screen; the viewport scales them
// uniformly to fit the window (and its pixel density) and centres what is left over.

#include <vector>

#include "engine/core/world.h"
#include "engine/ui/widgets.h"

struct ImDrawList;
struct ImFont;

namespace qs {

struct UiViewport {
    float scale = 1;           ///< screen pixels per reference pixel
    float offset_x = 0, offset_y = 0;
    static UiViewport fit(float width_px, float height_px);
    Vec2 to_reference(Vec2 screen) const { return {(screen.x - offset_x) / scale, (screen.y - offset_y) / scale}; }
    Vec2 to_screen(Vec2 ref) const { return {ref.x * scale + offset_x, ref.y * scale + offset_y}; }
};

class UiPainter {
public:
    // font: the font to draw labels with (sizes scale it); may be null for ImGui's default.
    void paint(World& world, ImDrawList& draw, const UiViewport& view, ImFont* font);

    // A press, drag or release of the pointer at a screen position. Returns true when
    // the UI took it (so the on-screen joystick should not).
    bool pointer_down(World& world, const UiViewport& view, Vec2 screen);
    void pointer_move(World& world, const UiViewport& view, Vec2 screen);
    void pointer_up(World& world, const UiViewport& view, Vec2 screen);
    // Where the pointer is, for hover highlights.
    void hover(Vec2 screen) { hover_ = screen; }

private:
    struct Item {
        GameObject* object;
        int order;
        float alpha;
    };
    void collect(World& world);
    void walk(GameObject& o);
    void paint_object(ImDrawList& draw, const UiViewport& view, ImFont* font, GameObject& o, float alpha);

    std::vector<Item> items_;
    Ref<Button> pressed_;
    Ref<Slider> dragging_;
    Vec2 hover_{-1, -1};
};

Slider* slider_at(World& world, Vec2 reference_point);

}  // namespace qs
