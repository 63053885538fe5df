#pragma once
// Draws the UI models (images, labels, buttons, sliders, fade groups) in screen space
// with Dear ImGui's draw lists, and turns taps and clicks on the screen back into
// button presses and slider drags.
//
// Layouts are made for a 1280 x 720 reference screen and hold together down to 960
// wide; the viewport scales them uniformly so that a 960 x 720 screen fits the window
// (and its pixel density), and the window's spare length stretches the screen the
// layouts anchor to.

#include <functional>
#include <cstdint>
#include <vector>

#include "engine/core/world.h"
#include "engine/ui/picture_library.h"
#include "engine/ui/widgets.h"

struct ImDrawList;
struct ImFont;

namespace qs {

// The narrowest screen layouts are made to hold, in reference pixels.
constexpr float kMinScreenWidth = 960;

struct UiViewport {
    float scale = 1;           ///< screen pixels per reference pixel
    float offset_x = 0, offset_y = 0;
    UiScreen screen;           ///< the window in reference pixels, at least 960 x 720
    // Scales a 960 x 720 screen to fit the window whole, and lays the UI out on the
    // whole window at that scale.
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

    // Makes a texture ImGui can draw from picture number index of the world's
    // PictureLibrary (asked each frame: the answer should be cached). Without one, or
    // when it answers null, such an image draws as a plain rectangle.
    using PictureTextures = std::function<void*(int index, const Picture& picture)>;
    void set_picture_textures(PictureTextures textures) { textures_ = std::move(textures); }

private:
    struct Item {
        GameObject* object;
        int order;
        float alpha;
        std::uint32_t seq;  ///< place in the hierarchy's walk
    };
    void collect(World& world);
    void walk(GameObject& o);
    void paint_object(ImDrawList& draw, const UiViewport& view, ImFont* font, GameObject& o, float alpha);

    std::vector<Item> items_;
    PictureTextures textures_;
    const PictureLibrary* pictures_ = nullptr;  ///< of the world being painted
    float text_scale_ = 1;
    Ref<Button> pressed_;
    Ref<Slider> dragging_;
    Vec2 hover_{-1, -1};
};

Slider* slider_at(World& world, Vec2 reference_point);

}  // namespace qs
