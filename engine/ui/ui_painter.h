#pragma once
// Draws the UI models (images, labels, buttons, sliders, fade groups) in screen space
// with Dear ImGui's draw lists, and turns taps and clicks on the screen back into
// button presses and slider drags.
//
// Layouts are made in reference pixels, two to a dp (a 1280 x 720 window of a phone
// held sideways is 640 x 360 dp), and hold together on any screen whose shorter side
// is 720 of them, held either way. The viewport sizes them by physical size: from the
// screen's density where the platform knows it, else from the shorter side taken as a
// phone's 360 dp. The window's whole length is the screen the layouts anchor to.

#include <functional>
#include <cstdint>
#include <span>
#include <vector>

#include "engine/core/world.h"
#include "engine/ui/picture_library.h"
#include "engine/ui/widgets.h"
#include "engine/ui/world_label.h"

struct ImDrawList;
struct ImFont;

namespace qs {

// Reference pixels to a dp, and the shorter side layouts are made to hold.
constexpr float kReferencePerDp = 2;
constexpr float kMinScreenSide = 720;
// A touch target's and a label's smallest size. [Unit: reference px]
constexpr float kMinTouchTarget = 48 * kReferencePerDp;
constexpr float kMinTextSize = 12 * kReferencePerDp;

struct Insets {
    float left = 0, top = 0, right = 0, bottom = 0;
};

struct UiViewport {
    float scale = 1;           ///< screen pixels per reference pixel
    float offset_x = 0, offset_y = 0;
    UiScreen screen;           ///< the window in reference pixels, its shorter side at least 720
    // Scales the UI by physical size on a window of width x height points. points_per_dp:
    // the platform's density where known (0: unknown, the shorter side is 360 dp). The
    // shorter side never holds fewer than 720 reference pixels (a smaller screen shrinks
    // the UI) nor more than 1080 (a tablet or desktop keeps its labels readable).
    // insets: the window's edges that a notch or the home bar cover [Unit: dp].
    static UiViewport fit(float width, float height, float points_per_dp = 0, Insets insets = {});
    Vec2 to_reference(Vec2 screen) const { return {(screen.x - offset_x) / scale, (screen.y - offset_y) / scale}; }
    Vec2 to_screen(Vec2 ref) const { return {ref.x * scale + offset_x, ref.y * scale + offset_y}; }
};

class UiPainter {
public:
    // font: the font to draw labels with (sizes scale it); may be null for ImGui's default.
    // The level's world labels go first, under every canvas, laid out clear of the HUD
    // and of also_keep_out (what the caller draws over the UI: the on-screen stick).
    void paint(World& world, ImDrawList& draw, const UiViewport& view, ImFont* font,
               std::span<const Rect> also_keep_out = {});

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
    void paint_label(ImDrawList& draw, const UiViewport& view, ImFont& font, const WorldLabel& label);

    std::vector<Item> items_;
    WorldLabels labels_;
    PictureTextures textures_;
    const PictureLibrary* pictures_ = nullptr;  ///< of the world being painted
    float text_scale_ = 1;
    Rect safe_;  ///< the viewport's safe rectangle, while painting
    Ref<Button> pressed_;
    Ref<Slider> dragging_;
    Vec2 hover_{-1, -1};
};

Slider* slider_at(World& world, Vec2 reference_point);

}  // namespace qs
