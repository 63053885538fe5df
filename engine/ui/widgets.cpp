/*
 * Works out where UI boxes lie, finds what a tap lands on and keeps the state of the controls.
 * Boxes are computed afresh at each call, from the safe area down through the parents, so a turned
 * screen needs no refresh. A tap goes from button_at to Button::tap, which looks at the button and
 * the groups above it before it fires onClick or onLockedClick. For a paged grid, the grid says
 * how many cells fit at full size, and GridPages switches children on and off to match its page.
 */
#include "engine/ui/widgets.h"

#include <algorithm>
#include <functional>
#include <limits>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/registry.h"
#include "engine/core/trace.h"
#include "engine/core/world.h"
#include "engine/ui/text_words.h"
#include "engine/ui/keep_out.h"

namespace qs {

// Checks the whole pair before writing, so a failed read leaves out as it was.
bool FieldTraits<Vec2>::read(const Value& v, Vec2& out, Fields& f) {
    if (v.kind != Value::Kind::tuple || v.items.size() != 2 || v.items[0].kind != Value::Kind::number ||
        v.items[1].kind != Value::Kind::number) {
        f.error(v, "expected a pair (x, y)");
        return false;
    }
    out = {static_cast<float>(v.items[0].number), static_cast<float>(v.items[1].number)};
    return true;
}

void FieldTraits<Vec2>::write(Value& v, const Vec2& in, Fields&) {
    v = Value::make_tuple();
    v.items.push_back(Value::make_number(in.x, false));
    v.items.push_back(Value::make_number(in.y, false));
}

void RectTransform::fields(Fields& f) {
    QS_SETTING(f, anchor);
    QS_SETTING(f, pivot);
    QS_SETTING(f, offset);
    QS_SETTING(f, size);
}

Rect ui_screen_rect(const World& world) {
    if (const UiScreen* s = world.service<UiScreen>()) return {0, 0, s->width, s->height};
    return {0, 0, kReferenceWidth, kReferenceHeight};
}

// Insets larger than the screen give a width or height of 0, not a negative one.
Rect safe_rect(const UiScreen& s) {
    return {s.inset_left, s.inset_top, std::max(0.0f, s.width - s.inset_left - s.inset_right),
            std::max(0.0f, s.height - s.inset_top - s.inset_bottom)};
}

Rect ui_safe_rect(const World& world) {
    if (const UiScreen* s = world.service<UiScreen>()) return safe_rect(*s);
    return ui_screen_rect(world);
}

// Ancestors without a RectTransform are passed over. With none left, the box is anchored to the
// safe area, clear of notch and home bar.
Rect RectTransform::parent_rect() const {
    for (const GameObject* p = object().parent(); p; p = p->parent())
        if (const auto* rt = p->get_component<RectTransform>()) return rt->rect();
    return ui_safe_rect(world());
}

// A direct child of a grid ignores its own anchor, pivot, offset and size. Any other box is placed
// in its parent's, which is found by the same call further up the hierarchy.
Rect RectTransform::rect() const {
    // A grid places its direct children itself.
    if (const GameObject* p = object().parent(); p && p->get_component<RectTransform>())
        if (auto* grid = p->get_component<GridLayoutGroup>()) return grid->cell_rect(object().sibling_index());
    const Rect parent_rect = this->parent_rect();
    Vec2 anchor_ = anchor, pivot_ = pivot, offset_ = offset, size_ = size;
    if (const auto* u = object().get_component<Upright>()) {
        const Rect screen = ui_screen_rect(world());
        // The whole screen decides, not the parent's shape, and a square one keeps the wide
        // layout. All four values are swapped together, as each only makes sense with the others.
        if (screen.h > screen.w) {
            anchor_ = u->anchor;
            pivot_ = u->pivot;
            offset_ = u->offset;
            size_ = u->size;
        }
    }
    // A size of 0 or less is taken relative to the parent: in one 1280 wide, 0 gives 1280, -40
    // gives 1240 and -1300 stops at 0.
    float w = size_.x > 0 ? size_.x : std::max(0.0f, parent_rect.w + size_.x);
    float h = size_.y > 0 ? size_.y : std::max(0.0f, parent_rect.h + size_.y);
    float ax = parent_rect.x + anchor_.x * parent_rect.w + offset_.x;
    float ay = parent_rect.y + anchor_.y * parent_rect.h + offset_.y;
    // The pivot is the point of the box that lands on the anchor: with ax = 640, w = 200 and a
    // pivot of 0.5, the left edge is at 540.
    return {ax - pivot_.x * w, ay - pivot_.y * h, w, h};
}

// Leaves out the control's own interactable flag, so tap() can tell a locked button from one that
// is hidden or blocked. One group anywhere above, or on the object itself, is enough to block it.
bool Selectable::within_reach() const {
    if (!active_and_enabled()) return false;
    for (const GameObject* o = &object(); o; o = o->parent())
        if (auto* g = o->get_component<CanvasGroup>())
            if (!g->interactable || !g->blocksRaycasts) return false;
    return true;
}

bool Selectable::can_be_tapped() const { return interactable && within_reach(); }

void Upright::fields(Fields& f) {
    QS_SETTING(f, anchor);
    QS_SETTING(f, pivot);
    QS_SETTING(f, offset);
    QS_SETTING(f, size);
    // With 0 the grid keeps its own count on an upright screen too.
    QS_SETTING(f, columns, .min = 0, .max = 1000);
}

void Button::fields(Fields& f) {
    QS_SETTING(f, interactable);
    QS_SETTING(f, onClick);
    QS_SETTING(f, onLockedClick);
    QS_STATE(f, clicks);
}

bool Button::click() {
    if (!can_be_tapped()) return false;
    Trace::event("click").str("name", object().name()).str("path", object().path()).end();
    // Counted before the listeners run, so one that reads clicks finds this click included.
    ++clicks;
    onClick.invoke();
    return true;
}

// A locked button in reach answers through onLockedClick and its clicks stay as they were; one out
// of reach does nothing.
void Button::tap() {
    if (can_be_tapped()) click();
    else if (within_reach()) onLockedClick.invoke();
}

void Slider::fields(Fields& f) {
    QS_SETTING(f, interactable);
    QS_SETTING(f, minValue);
    QS_SETTING(f, maxValue);
    // Goes straight into value_, so loading a slider does not fire onValueChanged.
    f.setting("value", value_);
    QS_SETTING(f, onValueChanged);
}

// Compares after clamping: a slider already at its maximum of 1 that is set to 5 stays at 1 and
// fires nothing.
void Slider::set_value(float v) {
    float before = value_;
    set_value_without_notify(v);
    if (value_ != before) onValueChanged.invoke();
}

void Slider::set_value_without_notify(float v) {
    // The bounds may be given in reverse, say 10 to 0 for a slider that falls from left to right.
    // Unsorted, the clamp below would push every value onto one of the bounds.
    float lo = minValue < maxValue ? minValue : maxValue;
    float hi = minValue < maxValue ? maxValue : minValue;
    value_ = v < lo ? lo : (v > hi ? hi : v);
}

void Text::fields(Fields& f) {
    QS_SETTING(f, text);
    QS_SETTING(f, fontSize, .min = 1, .max = 512, .unit = "points");
    QS_SETTING(f, color);
    QS_SETTING(f, alignment, .min = 0, .max = 2);
}

void Text::check(std::vector<std::string>& problems) const {
    if (std::string p = raw_key_problem(text); !p.empty()) problems.push_back("Text '" + text + "' " + p);
}

void Image::fields(Fields& f) {
    QS_SETTING(f, sprite);
    QS_SETTING(f, color);
    QS_SETTING(f, angle, .unit = "degrees");
}

void CanvasGroup::fields(Fields& f) {
    QS_SETTING(f, alpha);
    QS_SETTING(f, interactable);
    QS_SETTING(f, blocksRaycasts);
}

void GridLayoutGroup::fields(Fields& f) {
    QS_SETTING(f, cellSize, .min = 1, .unit = "points");
    QS_SETTING(f, spacing, .min = 0, .unit = "points");
    // With 0 the width decides how many columns there are.
    QS_SETTING(f, constraintCount, .min = 0, .max = 1000);
    QS_SETTING(f, padding, .min = 0, .unit = "points");
    QS_SETTING(f, shrinkToFit);
}

// The number of columns when cells and spacing are scaled by k. A set count wins even where it
// does not fit, and Upright's count wins over the grid's on an upright screen.
int GridLayoutGroup::columns_at(float k, float inner_w) const {
    int count = constraintCount;
    if (const auto* u = object().get_component<Upright>(); u && u->columns > 0 && ui_screen_rect(world()).h > ui_screen_rect(world()).w)
        count = u->columns;
    if (count > 0) return count;
    // In double and capped: cells set from code need not keep the data's ranges.
    double n = (inner_w + spacing.x * k) / (static_cast<double>(cellSize.x + spacing.x) * k);
    // The last column needs no spacing after it, hence the one added to the width: 500 wide with
    // cells of 100 and spacing of 20 gives 520 / 120, so 4 columns. At least 1 comes back, as
    // cell_rect divides by it.
    return n >= 1 ? static_cast<int>(std::min(n, 1e6)) : 1;
}

namespace {
Rect grid_base(const GridLayoutGroup& g) {
    if (auto* rt = g.object().get_component<RectTransform>()) return rt->rect();
    return ui_safe_rect(g.world());
}
}  // namespace

// Counted at full size (k = 1), since a paged grid turns pages where another may shrink its cells.
int GridLayoutGroup::columns_held() const { return columns_at(1, grid_base(*this).w - 2 * padding.x); }

// A row that would be cut off is not counted: 300 high with cells of 100 and spacing of 20 gives
// 320 / 120, so 2 rows.
int GridLayoutGroup::rows_held() const {
    const double inner_h = grid_base(*this).h - 2 * padding.y;
    const double n = (inner_h + spacing.y) / (static_cast<double>(cellSize.y) + spacing.y);
    return n >= 1 ? static_cast<int>(std::min(n, 1e6)) : 1;
}

Rect GridLayoutGroup::cell_rect(std::size_t i) const {
    const Rect base = grid_base(*this);
    const float inner_w = base.w - 2 * padding.x, inner_h = base.h - 2 * padding.y;
    int count = constraintCount;
    if (const auto* u = object().get_component<Upright>(); u && u->columns > 0 && ui_screen_rect(world()).h > ui_screen_rect(world()).w)
        count = u->columns;
    const GridPages* pages = object().get_component<GridPages>();
    // A disabled GridPages counts as absent, so the grid lays out all its children at once and may
    // shrink them.
    if (pages && !pages->enabled()) pages = nullptr;
    float k = 1;
    int cols = columns_at(1, inner_w);
    if (pages) {
        // Pages share the same cells: with 12 to a page, child 14 sits where child 2 does. That
        // works because apply() leaves one page active at a time.
        i %= static_cast<std::size_t>(pages->per_page());
    } else if (shrinkToFit) {
        const int n = static_cast<int>(object().child_count());
        // Steps of 2 %: the largest cells that hold every child, down to a fifth.
        for (; k > 0.2f; k -= 0.02f) {
            // Counted again at each step, as smaller cells may let another column in and so save a
            // row.
            cols = columns_at(k, inner_w);
            int rows = (n + cols - 1) / cols;
            float w = static_cast<float>(cols) * (cellSize.x + spacing.x) * k - spacing.x * k;
            float h = static_cast<float>(rows) * (cellSize.y + spacing.y) * k - spacing.y * k;
            // The half pixel keeps rounding in the sums from turning down an exact fit.
            if (w <= inner_w + 0.5f && h <= inner_h + 0.5f) break;
        }
    }
    // Whatever width the columns leave is shared out on both sides.
    float used = static_cast<float>(cols) * (cellSize.x + spacing.x) * k - spacing.x * k;
    // An upright screen's columns are centred: its padding was set for the wide one.
    float x0 = constraintCount > 0 && count == constraintCount && !shrinkToFit && !pages ? base.x + padding.x
                                                                                         : base.x + (base.w - used) / 2;
    // Cells fill row by row: with 4 columns, child 6 lands in column 2 of row 1, both counted from
    // 0.
    auto col = static_cast<float>(static_cast<int>(i) % cols);
    auto row = static_cast<float>(static_cast<int>(i) / cols);
    // Spacing shrinks along with the cells, while the padding keeps its full size.
    return {x0 + col * (cellSize.x + spacing.x) * k, base.y + padding.y + row * (cellSize.y + spacing.y) * k,
            cellSize.x * k, cellSize.y * k};
}

void GridPages::fields(Fields& f) {
    QS_SETTING(f, label);
    QS_SETTING(f, previous);
    QS_SETTING(f, next);
    QS_STATE(f, page);
}

void GridPages::messages(Messages& m) {
    // Listeners in data call these by name, so a renamed one must be renamed there too.
    m.method("NextPage", [this] { turn(1); }).method("PreviousPage", [this] { turn(-1); });
}

// Without a grid, each child is a page of its own. Both of the grid's counts are at least 1, which
// matters as callers divide by the result.
int GridPages::per_page() const {
    const auto* grid = object().get_component<GridLayoutGroup>();
    return grid ? grid->columns_held() * grid->rows_held() : 1;
}

int GridPages::page_count() const {
    const int n = static_cast<int>(object().child_count()), per = per_page();
    // Rounds up: 25 children at 12 to a page make 3 pages. A grid with no children still has one
    // page, so the clamps on page have a valid range.
    return std::max(1, (n + per - 1) / per);
}

// Turning past either end stays on the last page there. The change is applied at once, without
// waiting for late_update.
void GridPages::turn(int pages) {
    page = std::clamp(page + pages, 0, page_count() - 1);
    apply();
}

void GridPages::show_child(std::size_t i) {
    page = static_cast<int>(i / static_cast<std::size_t>(per_page()));
    // Turns by nothing, for the clamp and the update: an index past the last child shows the last
    // page.
    turn(0);
}

void GridPages::late_update() { apply(); }

void GridPages::apply() {
    // The screen may have turned since the last look: a page holds another count.
    const int per = per_page(), count = page_count();
    page = std::clamp(page, 0, count - 1);
    for (std::size_t i = 0; i < object().child_count(); ++i) {
        GameObject& c = object().child(i);
        const bool on_page = static_cast<int>(i) / per == page;
        // A child being destroyed is left alone but still takes up its place in the count.
        if (c.active_self() != on_page && !c.destroying()) c.set_active(on_page);
    }
    // At either end the button is locked, not hidden, so a tap on it fires its onLockedClick.
    if (previous) previous->interactable = page > 0;
    if (next) next->interactable = page < count - 1;
    if (label && (labelled_page_ != page || labelled_count_ != count)) {
        labelled_page_ = page;
        labelled_count_ = count;
        // The first of three pages reads "1 / 3"; a single page empties the label.
        label->text = count > 1 ? std::to_string(page + 1) + " / " + std::to_string(count) : std::string();
    }
}

void Canvas::fields(Fields& f) { QS_SETTING(f, sortOrder); }

// Namesakes that are locked, hidden or blocked are passed over, so the result can be clicked right
// away; null when none can.
Button* find_button(World& world, std::string_view object_name) {
    std::vector<Button*> buttons;
    world.find_components<Button>(buttons);
    for (Button* b : buttons)
        if (b->object().name() == object_name && b->can_be_tapped()) return b;
    return nullptr;
}

namespace {

// Looks only at blocksRaycasts: a group that is merely not interactable still catches taps and
// shields what lies beneath it.
bool takes_raycasts(const GameObject& o) {
    for (const GameObject* p = &o; p; p = p->parent())
        if (auto* g = p->get_component<CanvasGroup>())
            if (!g->blocksRaycasts) return false;
    return true;
}

struct Hit {
    GameObject* object = nullptr;
    // Starts at the lowest int, so canvases with a negative order can be hit too.
    int order = std::numeric_limits<int>::min();
};

// In drawing order: lower canvases first, then the hierarchy's, children over parents.
void hit_walk(GameObject& o, Vec2 p, Hit& hit) {
    if (!o.active_in_hierarchy() || o.destroying()) return;
    if (auto* rt = o.get_component<RectTransform>()) {
        Rect r = rt->rect();
        bool target = false;
        if (auto* slider = o.get_component<Slider>(); slider && slider->enabled()) {
            // A little slack above and below: thin bars are hard to hit with a finger.
            target = Rect{r.x, r.y - 12, r.w, r.h + 24}.contains(p);
        } else if (r.contains(p)) {
            auto* button = o.get_component<Button>();
            auto* image = o.get_component<Image>();
            // A fully transparent image lets taps through, and so does an object with only a Text.
            // A locked button still counts, so it can answer the tap.
            target = (button && button->enabled()) || (image && image->enabled() && image->color.a > 0);
        }
        if (target && takes_raycasts(o)) {
            auto* canvas = o.get_component_in_parent<Canvas>();
            int order = canvas ? canvas->sortOrder : 0;
            // On equal orders the later one wins, as it is drawn on top. With > a panel would keep
            // taps from the buttons on it.
            if (order >= hit.order) hit = {&o, order};
        }
    }
    // Children are tried even when the point misses their parent, since they may reach outside its
    // box.
    for (const auto& c : o.children()) hit_walk(*c, p, hit);
}

}  // namespace

GameObject* ui_target_at(World& world, Vec2 point) {
    Hit hit;
    // The same order of scenes as in drawing: on equal canvas orders the active scene lies over
    // the persistent one.
    for (Scene* s : {&world.persistent_scene(), &world.active_scene()})
        for (const auto& r : s->roots()) hit_walk(*r, point, hit);
    return hit.object;
}

Button* button_at(World& world, Vec2 point) {
    // The tap goes to the button the topmost thing there belongs to (its label, its
    // icon, itself); a panel's backdrop over a button keeps the tap from it.
    for (GameObject* o = ui_target_at(world, point); o; o = o->parent()) {
        // A locked button is returned as well, for tap() to answer; one out of reach is skipped
        // and the search goes on upwards.
        if (auto* b = o->get_component<Button>(); b && b->within_reach()) return b;
        // A slider keeps its touches from a button further up.
        if (o->get_component<Slider>()) return nullptr;
    }
    return nullptr;
}

QS_REGISTER_COMPONENT(RectTransform)
QS_REGISTER_COMPONENT(Button)
QS_REGISTER_COMPONENT(Slider)
QS_REGISTER_COMPONENT(Text)
QS_REGISTER_COMPONENT(Image)
QS_REGISTER_COMPONENT(CanvasGroup)
QS_REGISTER_COMPONENT(GridLayoutGroup)
QS_REGISTER_COMPONENT(Canvas)
QS_REGISTER_COMPONENT(Upright)
QS_REGISTER_COMPONENT(GridPages)

}  // namespace qs
