#pragma once
// WorldLabel: words that belong to something in the level (a switch's "step on it"
// hint, a sleeper's "z Z"), drawn by the UI over the 3D view: at the screen's own
// resolution, a fixed size in dp however far out the camera is, on a plate above the
// point they belong to with a line down to it. WorldLabels lays them all out each drawn
// frame (label_layout.h): none covers another, the HUD or the screen's edge, and those
// that cannot all read give way to the one that matters more, shrinking to a marker.
//
//   object Hint { position = (0, 2.3, 0)
//       WorldLabel { text = "Step on it: the door opens" color = "#16202c" } }
//
// The object's active state shows or hides it, as with any other visual.

#include <span>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/ui/keep_out.h"
#include "engine/ui/label_layout.h"
#include "engine/ui/text_words.h"
#include "engine/ui/widgets.h"

struct ImFont;

namespace qs {

class WorldLabel : public Component {
    QS_COMPONENT(WorldLabel)
public:
    std::string text;
    Color color{0.086f, 0.125f, 0.173f, 1};    ///< The words' ink.
    Color backdrop{0.96f, 0.95f, 0.91f, 0.92f};  ///< The plate behind them.
    float fontSize = 14;  ///< [Unit: dp] [Limit: >= 12]
    float wrap = 170;     ///< Widest a line grows before the words wrap. [Unit: dp] [Limit: > 0]
    Vec3 offset;          ///< The point it belongs to, from the object, in world axes. [Unit: m]
    int priority = 0;     ///< Of two that cannot both read, the higher keeps its words.

    // State, from the last layout: how it shows, its plate (or marker) and the point it
    // points at, in reference px.
    LabelMode mode = LabelMode::hidden;
    Vec2 at, size, tip;
    float drawn_size = 0;  ///< The words' letter height. [Unit: reference px]

    void fields(Fields& f) override;
    void check(std::vector<std::string>& problems) const override;
    void on_enable() override;
    void on_disable() override;
    // `text` with its control words put in (text_words.h).
    std::string_view shown() const { return shown_.of(world(), text); }
    Vec3 point() const;
    Rect rect() const { return {at.x, at.y, size.x, size.y}; }

private:
    ShownText shown_;
};

// Something in the level that labels keep off while they have another spot (a figure,
// the exit): a disc round a point above the object.
class LabelClear : public Component {
    QS_COMPONENT(LabelClear)
public:
    float height = 1;    ///< The disc's middle above the object. [Unit: m]
    float radius = 0.6f; ///< [Unit: m] [Limit: >= 0]
    void fields(Fields& f) override;
    void on_enable() override;
    void on_disable() override;
};

// How the level shows on the UI's screen, as a world service (the drawn camera's view):
// where a world point lands in reference px and how many of them a metre spans there.
class WorldToScreen {
public:
    virtual ~WorldToScreen() = default;
    // False when no camera shows the level.
    virtual bool project(Vec3 p, Vec2& at, float& per_metre) const = 0;
    // What the player looks at (the followed figure): nearer labels matter more. False: none.
    virtual bool focus(Vec2& at) const = 0;
};

class WorldLabels {
public:
    WorldLabels();
    // Lays out every shown WorldLabel of world on its UI screen, measured with font at
    // text_scale times their size, keeping off the HUD's keep-outs and also_keep_out (the
    // on-screen stick), and writes each one's state. Screen edges keep margin clear.
    void place(World& world, ImFont& font, float text_scale, std::span<const Rect> also_keep_out = {});
    // The labels of the last layout, in no particular order, until the world next changes.
    std::span<WorldLabel* const> labels() const { return labels_; }

    static constexpr float kEdgeMargin = 16;   ///< [Unit: reference px]
    static constexpr float kPadX = 12, kPadY = 6;  ///< Plate round the words. [Unit: reference px]

private:
    ScreenFrame frame_;
    std::vector<WorldLabel*> labels_;
    std::vector<LabelRequest> requests_;
    std::vector<LabelPlace> places_;
    std::vector<Rect> keep_out_, soft_;
    LabelLayout layout_;
};

}  // namespace qs
