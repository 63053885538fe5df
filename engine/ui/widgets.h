#pragma once
// The UI controls' models: what a button, slider, label, image, fade group and grid
// hold and do. Drawing and hit-testing read these; the game and scripts drive them.
//
// Placement: every control sits in a RectTransform, a rectangle in reference pixels
// (1280 x 720) anchored to its parent's rectangle (or to the screen).

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/ui/text_words.h"
#include "engine/ui/ui_event.h"

namespace qs {

struct Vec2 {
    float x = 0, y = 0;
    constexpr bool operator==(const Vec2&) const = default;
};

template <>
struct FieldTraits<Vec2> {
    static constexpr FieldKind kind = FieldKind::vector;
    static bool read(const Value& v, Vec2& out, Fields& f);
    static void write(Value& v, const Vec2& in, Fields&);
};

struct Rect {
    float x = 0, y = 0, w = 0, h = 0;  ///< Top-left corner and size, y down.
    bool contains(Vec2 p) const { return p.x >= x && p.x <= x + w && p.y >= y && p.y <= y + h; }
    Vec2 centre() const { return {x + w / 2, y + h / 2}; }
};

constexpr float kReferenceWidth = 1280;
constexpr float kReferenceHeight = 720;

// The screen the UI lays out on, in reference pixels: the reference screen stretched
// along one side to the window's shape, so that what is anchored to an edge sits at
// the window's edge. The front end sets it as a world service; without one the UI
// lays out on the reference screen.
struct UiScreen {
    float width = kReferenceWidth;
    float height = kReferenceHeight;
    // The window's edges that a notch, rounded corners or the home bar cover: controls
    // and words stay inside them, backdrops reach past them. [Unit: reference px]
    float inset_left = 0, inset_top = 0, inset_right = 0, inset_bottom = 0;
};
// The whole window: what the camera's picture fills.
Rect ui_screen_rect(const World& world);
// The window less its insets: what the UI lays out on.
Rect ui_safe_rect(const World& world);
Rect safe_rect(const UiScreen& s);

// A picture by name; the UI drawing makes it from code (no image files).
struct Sprite {
    std::string name;
    bool operator==(const Sprite&) const = default;
};

template <>
struct FieldTraits<Sprite> {
    static constexpr FieldKind kind = FieldKind::text;
    static bool read(const Value& v, Sprite& out, Fields& f) { return FieldTraits<std::string>::read(v, out.name, f); }
    static void write(Value& v, const Sprite& in, Fields& f) { FieldTraits<std::string>::write(v, in.name, f); }
};

class RectTransform : public Component {
    QS_COMPONENT(RectTransform)
public:
    Vec2 anchor{0.5f, 0.5f};  ///< Point of the parent rectangle it hangs from, 0..1, y down.
    Vec2 pivot{0.5f, 0.5f};   ///< Point of its own rectangle placed at the anchor, 0..1.
    Vec2 offset;              ///< Reference pixels from the anchor to the pivot.
    Vec2 size{160, 60};       ///< Reference pixels; 0 in a component means "stretch to the parent",
                              ///< and a negative value the parent's size less that much.

    void fields(Fields& f) override;
    // The rectangle in reference pixels, from the parents' rectangles.
    Rect rect() const;
    // The rectangle it hangs from: the nearest parent's with a RectTransform, else the
    // screen's safe area.
    Rect parent_rect() const;
};

// Where a control sits on an upright screen (taller than wide), in place of its
// RectTransform's own placement: a row that becomes a column, a panel that grows
// taller and narrower. Each field as RectTransform's.
class Upright : public Component {
    QS_COMPONENT(Upright)
public:
    Vec2 anchor{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 offset;
    Vec2 size{160, 60};
    int columns = 0;  ///< Of a grid on this object, upright; 0: the grid's own. [Limit: >= 0]
    void fields(Fields& f) override;
};

// A control that can take taps (buttons, sliders).
class Selectable : public Component {
public:
    bool interactable = true;
    // Interactable, active, and no fade group above it forbids taps.
    bool can_be_tapped() const;
    // Active and no fade group above it forbids taps; interactable or not (a locked
    // button still catches the finger that lands on it).
    bool within_reach() const;
};

class Button : public Selectable {
    QS_COMPONENT(Button)
public:
    UiEvent onClick;
    // Runs when a tap lands on the button while it is not interactable, so a locked
    // button can say why it does nothing.
    UiEvent onLockedClick;
    unsigned clicks = 0;  ///< state: clicks so far, for lessons that wait for the first

    void fields(Fields& f) override;
    // A tap on the button: traced as a click, then the listeners run. Does nothing
    // when the button cannot be tapped. Returns whether it was clicked.
    bool click();
    // A finger lifted over the button: a click, or the locked listeners when it is
    // within reach but not interactable.
    void tap();
};

class Slider : public Selectable {
    QS_COMPONENT(Slider)
public:
    float minValue = 0;
    float maxValue = 1;
    UiEvent onValueChanged;

    void fields(Fields& f) override;
    float value() const { return value_; }
    // Clamps to the range; listeners run when the value changes.
    void set_value(float v);
    void set_value_without_notify(float v);

private:
    float value_ = 0;
};

// How much larger than set every UI text is drawn (the player's large-text option).
// A world service; without one, texts are drawn at their own size.
struct UiTextScale {
    float factor = 1;  ///< [Limit: 0.5..2]
};

class Text : public Component {
    QS_COMPONENT(Text)
public:
    std::string text;
    int fontSize = 24;
    Color color{1, 1, 1, 1};
    // 0 left, 1 centre, 2 right.
    int alignment = 1;

    void fields(Fields& f) override;
    void check(std::vector<std::string>& problems) const override;

    // `text` as the player reads it: its control words ("{sneak}") put in by the
    // world's TextWords. Worked out again only when the text or the words change, so
    // drawing it every frame builds no string.
    std::string_view shown() const { return shown_.of(world(), text); }

private:
    ShownText shown_;
};

class Image : public Component {
    QS_COMPONENT(Image)
public:
    Sprite sprite;
    Color color{1, 1, 1, 1};
    // Clockwise from pointing right; only pictures drawn from code turn (the "arrow").
    float angle = 0;  ///< [Unit: degrees]
    void fields(Fields& f) override;
};

// A fade group: opacity over a whole panel, and whether it takes taps.
class CanvasGroup : public Component {
    QS_COMPONENT(CanvasGroup)
public:
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
    void fields(Fields& f) override;
};

// Lays its children out in rows of cells.
class GridLayoutGroup : public Component {
    QS_COMPONENT(GridLayoutGroup)
public:
    Vec2 cellSize{100, 100};
    Vec2 spacing{10, 10};
    int constraintCount = 5;  ///< Columns; 0: as many as the rectangle's width holds.
    Vec2 padding{10, 10};
    // Cells and spacing shrink (never grow) until every child fits the rectangle, so a
    // long grid stays whole on a small or narrow screen.
    bool shrinkToFit = false;
    void fields(Fields& f) override;
    // Places child i of this object; children are laid out when asked. A paged grid
    // (GridPages on its object) places each page's children in the same cells.
    Rect cell_rect(std::size_t i) const;
    // Columns and rows of whole cells, at their set size, the rectangle holds (each at
    // least 1).
    int columns_held() const;
    int rows_held() const;

private:
    int columns_at(float k, float inner_w) const;
};

// Shows a grid's children a page at a time: as many as the grid's rectangle holds at
// their full cell size, so a long list stays finger-sized on a small or upright screen
// instead of shrinking. On the grid's object; buttons turn the pages ("NextPage",
// "PreviousPage"), which stop at the first and the last.
class GridPages : public Component {
    QS_COMPONENT(GridPages)
public:
    Ref<Text> label;       ///< "2 / 5" while there are pages to turn; optional
    Ref<Button> previous;  ///< not interactable on the first page; optional
    Ref<Button> next;      ///< not interactable on the last page; optional
    int page = 0;          ///< State. [Limit: >= 0]

    void fields(Fields& f) override;
    void messages(Messages& m) override;
    void late_update() override;

    int per_page() const;
    int page_count() const;
    void turn(int pages);
    // Turns to the page that holds child i.
    void show_child(std::size_t i);
    // Shows the page's children only, and says where the player is; does nothing
    // when nothing changed, so it costs no more than a look a frame.
    void apply();

private:
    int labelled_page_ = -1, labelled_count_ = -1;
};

// The root of a screen's UI. Higher sort orders draw on top and take taps first.
class Canvas : public Component {
    QS_COMPONENT(Canvas)
public:
    int sortOrder = 0;
    void fields(Fields& f) override;
};


// The first active, interactable button on an object of that name (scripts' "click").
Button* find_button(World& world, std::string_view object_name);
// What a tap at a point in reference pixels meets first: the topmost button, slider
// or visible image within reach there, in drawing order; null where there is none.
GameObject* ui_target_at(World& world, Vec2 point);
// The button a tap at that point presses, if any; it may be one that is not
// interactable (it still covers what lies beneath). Null where something that is no
// button's (a panel's backdrop) lies over it.
Button* button_at(World& world, Vec2 point);

}  // namespace qs
