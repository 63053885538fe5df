#pragma once
// The immediate-mode interface: components that draw with plain calls each time the
// interface is drawn (a frame-time overlay, debug read-outs), instead of through widgets
// kept in the scene. Such a component is a GuiDrawer: it joins the world's ImmediateGui
// while it is enabled and its object is active, as drawables join the draw system.
//
// Positions and sizes are in the screen's pixels, origin at the top-left corner, so a
// drawer can size itself from the screen's height as phone interfaces do. The app calls
// draw() once a frame with the screen's size and paints the labels it got; headless
// nobody does, and tests call draw() themselves.

#include <array>
#include <cstddef>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/core/world.h"

namespace qs {

struct GuiRect {
    float x = 0, y = 0;           ///< top-left corner [Unit: px]
    float width = 0, height = 0;  ///< [Unit: px]
};

enum class GuiAnchor : std::uint8_t { upper_left, upper_center, upper_right, middle_left, middle_center };

struct GuiStyle {
    int fontSize = 0;  ///< [Unit: px] 0: the interface's own size
    Color textColor{1, 1, 1, 1};
    GuiAnchor alignment = GuiAnchor::upper_left;
};

// One label of the last draw. Its text is kept inline so a drawer that labels every
// frame allocates nothing.
struct GuiLabel {
    static constexpr std::size_t kMaxText = 95;
    GuiRect rect;
    GuiStyle style;
    std::array<char, kMaxText + 1> text{};  ///< nul-terminated; longer texts are cut
    std::string_view view() const { return text.data(); }
};

class ImmediateGui;

class GuiDrawer : public Component {
public:
    // Adds what it shows now; called from ImmediateGui::draw while it is a member.
    virtual void on_gui(ImmediateGui& gui) = 0;

    // Joining and leaving; a drawer that overrides these calls them.
    void on_enable() override;
    void on_disable() override;
};

class ImmediateGui : public WorldSystem {
public:
    ImmediateGui() {
        members_.reserve(8);
        labels_.reserve(16);
    }

    // The one every world installs.
    static ImmediateGui& of(World& world);

    void add(GuiDrawer& d);
    void remove(GuiDrawer& d);
    std::size_t size() const { return members_.size(); }

    // Forgets the last labels and asks every member for this frame's, for a screen of
    // width x height pixels.
    void draw(int width, int height);
    int screen_width() const { return width_; }
    int screen_height() const { return height_; }

    // For drawers, inside on_gui.
    void label(const GuiRect& rect, std::string_view text, const GuiStyle& style);

    const std::vector<GuiLabel>& labels() const { return labels_; }

private:
    std::vector<HandleId> members_;
    std::vector<GuiLabel> labels_;
    int width_ = 0, height_ = 0;
};

}  // namespace qs
