#include "engine/ui/ui_painter.h"

#include <imgui.h>

#include <algorithm>
#include <cmath>
#include <functional>

#include "engine/core/game_object.h"
#include "engine/ui/text_layout.h"

namespace qs {

UiViewport UiViewport::fit(float w, float h, float points_per_dp, Insets insets) {
    UiViewport v;
    const float side = std::min(w, h);
    if (side <= 0) return v;
    const float per_dp = points_per_dp > 0 ? points_per_dp : side / 360;
    // An inset never takes more than a third of its side: the UI keeps room to lay out.
    auto points = [&](float dp, float along) { return std::clamp(dp * per_dp, 0.0f, along / 3); };
    const float safe_side = std::min(w - points(insets.left, w) - points(insets.right, w),
                                     h - points(insets.top, h) - points(insets.bottom, h));
    // The layouts hold on 720 reference px across the safe area's shorter side: a phone
    // held sideways whose home bar takes some of its height draws the UI that much smaller.
    v.scale = std::min(std::clamp(per_dp / kReferencePerDp, side / 1080, side / kMinScreenSide), safe_side / kMinScreenSide);
    v.screen = {w / v.scale, h / v.scale};
    auto in = [&](float dp, float along) { return points(dp, along) / v.scale; };
    v.screen.inset_left = in(insets.left, w);
    v.screen.inset_right = in(insets.right, w);
    v.screen.inset_top = in(insets.top, h);
    v.screen.inset_bottom = in(insets.bottom, h);
    return v;
}

namespace {

ImU32 to_u32(Color c, float alpha) {
    auto b = [](float v) { return static_cast<int>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
    return IM_COL32(b(c.r), b(c.g), b(c.b), b(c.a * alpha));
}

Color shade(Color c, float k) { return {c.r * k, c.g * k, c.b * k, c.a}; }

int canvas_order(const GameObject& o) {
    if (auto* c = o.get_component_in_parent<Canvas>()) return c->sortOrder;
    return 0;
}

Color greyed(Color c) {
    const float l = 0.3f * c.r + 0.59f * c.g + 0.11f * c.b;
    return {l, l, l, c.a};
}

// The label of a button that cannot be tapped fades with it (a locked level's number
// stays, as its padlock says why).
bool label_of_dim_button(const GameObject& o) {
    const GameObject* p = o.parent();
    const Button* b = p ? p->get_component<Button>() : nullptr;
    if (!b || b->interactable) return false;
    const Image* img = p->get_component<Image>();
    return !(img && img->sprite.name == "level-locked");
}

float group_alpha(const GameObject& o) {
    float a = 1;
    for (const GameObject* p = &o; p; p = p->parent())
        if (auto* g = p->get_component<CanvasGroup>()) a *= g->alpha;
    return a;
}

// Pictures are drawn from their names; none comes from a file.
void paint_image(ImDrawList& d, const Image& img, ImVec2 a, ImVec2 b, float s, float alpha, bool hot, bool dim) {
    Color c = img.color;
    const std::string& n = img.sprite.name;
    // A locked level stays readable: its number matters more than its padlock. Any other
    // button that cannot be tapped loses its colour too, so it never looks ready.
    if (dim && n == "level-locked") c = shade(c, 0.72f);
    else if (dim) c = shade(greyed(c), 0.6f);
    if (hot) c = shade(c, 1.15f);
    if (n == "button" || n == "level-unlocked" || n == "level-locked") {
        float r = 10 * s;
        d.AddRectFilled({a.x, a.y + 4 * s}, {b.x, b.y + 4 * s}, to_u32(shade(c, 0.45f), alpha), r);
        d.AddRectFilled(a, b, to_u32(c, alpha), r);
        d.AddRectFilled({a.x + 3 * s, a.y + 3 * s}, {b.x - 3 * s, (a.y + b.y) / 2}, to_u32({1, 1, 1, 0.12f}, alpha), r);
        if (n == "level-locked") {
            // A small padlock in the top-right corner, clear of the number: shackle and body.
            float w = (b.x - a.x) * 0.09f;
            ImVec2 m{b.x - w * 2.2f, a.y + w * 2.4f};
            d.AddCircle({m.x, m.y - w * 0.4f}, w * 0.9f, to_u32({0.15f, 0.15f, 0.18f, 1}, alpha), 12, 2 * s);
            d.AddRectFilled({m.x - w * 1.3f, m.y - w * 0.2f}, {m.x + w * 1.3f, m.y + w * 1.6f},
                            to_u32({0.2f, 0.2f, 0.24f, 1}, alpha), 2 * s);
        }
    } else if (n == "panel") {
        d.AddRectFilled(a, b, to_u32(c, alpha), 16 * s);
        d.AddRect(a, b, to_u32({1, 1, 1, 0.12f}, alpha), 16 * s, 0, 2 * s);
    } else if (n == "circle") {
        // Coins, heads, badges: a disc filling the shorter side.
        ImVec2 m{(a.x + b.x) / 2, (a.y + b.y) / 2};
        float r = std::min(b.x - a.x, b.y - a.y) / 2;
        d.AddCircleFilled(m, r, to_u32(c, alpha), 32);
    } else if (n == "ring") {
        ImVec2 m{(a.x + b.x) / 2, (a.y + b.y) / 2};
        float r = std::min(b.x - a.x, b.y - a.y) / 2;
        d.AddCircle(m, r - 2 * s, to_u32(c, alpha), 32, 4 * s);
    } else if (n == "hand") {
        // A pointing hand, finger up: the finger's tip is the top middle of the box.
        const float w = b.x - a.x, h = b.y - a.y;
        const ImU32 fill = to_u32(c, alpha), ink = to_u32({0.12f, 0.14f, 0.18f, 0.9f}, alpha);
        const ImVec2 f0{a.x + w * 0.36f, a.y}, f1{a.x + w * 0.62f, a.y + h * 0.62f};
        const ImVec2 p0{a.x + w * 0.12f, a.y + h * 0.44f}, p1{a.x + w * 0.92f, b.y};
        const ImVec2 t0{a.x, a.y + h * 0.5f}, t1{a.x + w * 0.3f, a.y + h * 0.78f};
        for (float grow : {2.5f * s, 0.0f}) {
            const ImU32 col = grow > 0 ? ink : fill;
            d.AddRectFilled({f0.x - grow, f0.y - grow}, {f1.x + grow, f1.y + grow}, col, w * 0.13f + grow);
            d.AddRectFilled({p0.x - grow, p0.y - grow}, {p1.x + grow, p1.y + grow}, col, w * 0.2f + grow);
            d.AddRectFilled({t0.x - grow, t0.y - grow}, {t1.x + grow, t1.y + grow}, col, w * 0.12f + grow);
        }
    } else if (n == "tick") {
        // A white disc with a check mark: "done" by its shape, not by its colour alone.
        ImVec2 m{(a.x + b.x) / 2, (a.y + b.y) / 2};
        float r = std::min(b.x - a.x, b.y - a.y) / 2;
        d.AddCircleFilled(m, r, to_u32({1, 1, 1, 0.95f}, alpha), 20);
        const ImVec2 pts[3] = {{m.x - r * 0.5f, m.y}, {m.x - r * 0.12f, m.y + r * 0.42f}, {m.x + r * 0.55f, m.y - r * 0.45f}};
        d.AddPolyline(pts, 3, to_u32(c, alpha), 0, std::max(1.5f, r * 0.3f));
    } else if (n == "frame") {
        d.AddRect(a, b, to_u32(c, alpha), 14 * s, 0, 3 * s);
    } else if (n == "arrow") {
        // A dark disc with a bright head turned to angle, so it reads over any floor.
        ImVec2 m{(a.x + b.x) / 2, (a.y + b.y) / 2};
        float r = std::min(b.x - a.x, b.y - a.y) / 2;
        float t = img.angle * 3.14159265f / 180.0f, cs = std::cos(t), sn = std::sin(t);
        auto at = [&](float u, float v) { return ImVec2{m.x + (u * cs - v * sn) * r, m.y + (u * sn + v * cs) * r}; };
        d.AddCircleFilled(m, r, to_u32({0.05f, 0.07f, 0.1f, 0.6f}, alpha), 32);
        d.AddTriangleFilled(at(0.8f, 0), at(-0.1f, -0.55f), at(-0.1f, 0.55f), to_u32(c, alpha));
        d.AddQuadFilled(at(-0.6f, -0.18f), at(-0.1f, -0.18f), at(-0.1f, 0.18f), at(-0.6f, 0.18f), to_u32(c, alpha));
    } else if (n == "menu-background") {
        d.AddRectFilledMultiColor(a, b, to_u32(c, alpha), to_u32(c, alpha), to_u32(shade(c, 0.5f), alpha),
                                  to_u32(shade(c, 0.5f), alpha));
    } else {
        d.AddRectFilled(a, b, to_u32(c, alpha));
    }
}

}  // namespace

void UiPainter::walk(GameObject& o) {
    if (!o.active_in_hierarchy() || o.destroying()) return;
    if (o.get_component<RectTransform>()) items_.push_back({&o, canvas_order(o), group_alpha(o), static_cast<std::uint32_t>(items_.size())});
    for (const auto& c : o.children()) walk(*c);
}

void UiPainter::collect(World& world) {
    items_.clear();
    for (Scene* s : {&world.persistent_scene(), &world.active_scene()})
        for (const auto& r : s->roots()) walk(*r);
    // Lower canvases first; within one, the order of the hierarchy (children on top). A
    // stable sort would take a buffer from the heap every frame.
    std::sort(items_.begin(), items_.end(),
              [](const Item& a, const Item& b) { return a.order != b.order ? a.order < b.order : a.seq < b.seq; });
}

void UiPainter::paint_object(ImDrawList& d, const UiViewport& view, ImFont* font, GameObject& o, float alpha) {
    auto* rt = o.get_component<RectTransform>();
    Rect r = rt->rect();
    Vec2 a = view.to_screen({r.x, r.y});
    Vec2 b = view.to_screen({r.x + r.w, r.y + r.h});
    ImVec2 ia{a.x, a.y}, ib{b.x, b.y};
    float s = view.scale;
    auto* button = o.get_component<Button>();
    bool hot = button && button->can_be_tapped() && Rect{a.x, a.y, b.x - a.x, b.y - a.y}.contains(hover_);
    bool dim = button && !button->interactable;
    if (auto* img = o.get_component<Image>(); img && img->enabled()) {
        // A backdrop as wide (or as tall) as the safe area runs on under the notch and the
        // home bar, so they do not cut a band of game out of a panel's dimming; controls
        // and words stay inside.
        if (!button && !o.get_component<Text>()) {
            const Rect& s = safe_;
            const Vec2 lo = view.to_screen({0, 0}), hi = view.to_screen({view.screen.width, view.screen.height});
            if (r.w >= s.w - 0.5f && r.x <= s.x + 0.5f && r.x + r.w >= s.x + s.w - 0.5f) {
                ia.x = std::min(ia.x, lo.x);
                ib.x = std::max(ib.x, hi.x);
            }
            if (r.h >= s.h - 0.5f && r.y <= s.y + 0.5f && r.y + r.h >= s.y + s.h - 0.5f) {
                ia.y = std::min(ia.y, lo.y);
                ib.y = std::max(ib.y, hi.y);
            }
        }
        const Picture* picture = pictures_ ? pictures_->find(img->sprite.name) : nullptr;
        void* texture = picture && textures_ ? textures_(PictureLibrary::index_of(img->sprite.name), *picture) : nullptr;
        if (texture) d.AddImage(texture, ia, ib, {0, 0}, {1, 1}, to_u32(img->color, alpha));
        else paint_image(d, *img, ia, ib, s, alpha, hot, dim);
    }
    if (auto* slider = o.get_component<Slider>(); slider && slider->enabled()) {
        float span = slider->maxValue - slider->minValue;
        float t = span != 0 ? (slider->value() - slider->minValue) / span : 0;
        float mid = (a.y + b.y) / 2, h = (b.y - a.y) * 0.35f;
        d.AddRectFilled({a.x, mid - h}, {b.x, mid + h}, to_u32({0.1f, 0.12f, 0.15f, 0.9f}, alpha), h);
        d.AddRectFilled({a.x, mid - h}, {a.x + (b.x - a.x) * t, mid + h}, to_u32({0.35f, 0.75f, 0.45f, 1}, alpha), h);
        if (slider->interactable)
            d.AddCircleFilled({a.x + (b.x - a.x) * t, mid}, (b.y - a.y) * 0.5f, to_u32({0.95f, 0.95f, 0.95f, 1}, alpha));
    }
    if (auto* text = o.get_component<Text>(); text && text->enabled() && !text->text.empty()) {
        ImFont* f = font ? font : ImGui::GetFont();
        float wrap = b.x - a.x;
        const std::string_view words = text->shown();
        // Larger text grows only as far as its box holds it: a label spilling over its
        // button or strip would be harder to read, not easier.
        const DrawnText block = drawn_text(*f, static_cast<float>(text->fontSize) * s, text_scale_, a.x, a.y, wrap, b.y - a.y,
                                           text->alignment, words);
        const float size = block.size;
        if (label_of_dim_button(o)) alpha *= 0.45f;
        const char* begin = words.data();
        const char* end = begin + words.size();
        float y = block.y;
        // Line by line, so a wrapped centred text centres each of its lines, not just the block.
        for_each_line(*f, size, begin, end, wrap, [&](const char* line, const char* cut) {
            float w = f->CalcTextSizeA(size, FLT_MAX, 0, line, cut).x;
            float x = text->alignment == 0 ? a.x : text->alignment == 2 ? b.x - w : (a.x + b.x - w) / 2;
            d.AddText(f, size, {x + 1.5f * s, y + 1.5f * s}, to_u32({0, 0, 0, 0.45f}, alpha), line, cut);
            d.AddText(f, size, {x, y}, to_u32(text->color, alpha), line, cut);
            y += size;
        });
    }
}

void UiPainter::paint_label(ImDrawList& d, const UiViewport& view, ImFont& f, const WorldLabel& l) {
    const float s = view.scale;
    const Vec2 a = view.to_screen(l.at), b = view.to_screen({l.at.x + l.size.x, l.at.y + l.size.y});
    const ImU32 ink = to_u32(l.color, 1), plate = to_u32(l.backdrop, 1), edge = to_u32(shade(l.color, 1), 0.35f);
    if (l.mode == LabelMode::marker) {
        // Words that gave way to a nearer label: a badge on the spot, three dots saying
        // there is more to read here once the player comes closer.
        const ImVec2 m{(a.x + b.x) / 2, (a.y + b.y) / 2};
        const float r = (b.x - a.x) / 2;
        d.AddCircleFilled(m, r, plate, 24);
        d.AddCircle(m, r, edge, 24, 2 * s);
        for (int i = -1; i <= 1; ++i) d.AddCircleFilled({m.x + static_cast<float>(i) * r * 0.45f, m.y}, r * 0.13f, ink, 8);
        return;
    }
    const float corner = 8 * s;
    d.AddRectFilled({a.x, a.y}, {b.x, b.y}, plate, corner);
    d.AddRect({a.x, a.y}, {b.x, b.y}, edge, corner, 0, 1.5f * s);
    // Broken where the layout measured it.
    const float size = l.drawn_size * s, wrap = l.wrap * kReferencePerDp * text_scale_ * s;
    const std::string_view words = l.shown();
    float y = a.y + WorldLabels::kPadY * s;
    for_each_line(f, size, words.data(), words.data() + words.size(), wrap, [&](const char* line, const char* cut) {
        const float w = f.CalcTextSizeA(size, FLT_MAX, 0, line, cut).x;
        d.AddText(&f, size, {(a.x + b.x - w) / 2, y}, ink, line, cut);
        y += size;
    });
}

// The line from a label's plate to the point it belongs to, so a label moved up or down
// still shows whose it is. All lines go under all plates: one passing behind another
// label's plate never crosses its words.
static void paint_leader(ImDrawList& d, const UiViewport& view, const WorldLabel& l) {
    const float s = view.scale;
    const Vec2 a = view.to_screen(l.at), b = view.to_screen({l.at.x + l.size.x, l.at.y + l.size.y});
    const Vec2 tip = view.to_screen(l.tip);
    if (l.mode != LabelMode::words || (tip.y <= b.y && tip.y >= a.y)) return;
    const float corner = 8 * s;
    const ImVec2 from{std::clamp(tip.x, a.x + corner, b.x - corner), tip.y > b.y ? b.y : a.y};
    d.AddLine(from, {tip.x, tip.y}, to_u32(l.backdrop, 0.8f), 4 * s);
    d.AddLine(from, {tip.x, tip.y}, to_u32(l.color, 1), 1.5f * s);
    d.AddCircleFilled({tip.x, tip.y}, 3.5f * s, to_u32(l.color, 1), 10);
}

void UiPainter::paint(World& world, ImDrawList& draw, const UiViewport& view, ImFont* font,
                      std::span<const Rect> also_keep_out) {
    collect(world);
    pictures_ = world.service<PictureLibrary>();
    const UiTextScale* scale = world.service<UiTextScale>();
    text_scale_ = scale ? scale->factor : 1.0f;
    ImFont* f = font ? font : ImGui::GetFont();
    safe_ = safe_rect(view.screen);
    labels_.place(world, *f, text_scale_, also_keep_out);
    for (const WorldLabel* l : labels_.labels()) paint_leader(draw, view, *l);
    for (const WorldLabel* l : labels_.labels())
        if (l->mode != LabelMode::hidden) paint_label(draw, view, *f, *l);
    for (const Item& it : items_) paint_object(draw, view, font, *it.object, it.alpha);
}

Slider* slider_at(World& world, Vec2 p) {
    for (GameObject* o = ui_target_at(world, p); o; o = o->parent()) {
        if (auto* s = o->get_component<Slider>()) return s->can_be_tapped() ? s : nullptr;
        if (o->get_component<Button>()) return nullptr;
    }
    return nullptr;
}

static void drag_to(Slider& s, Vec2 p) {
    auto* rt = s.object().get_component<RectTransform>();
    Rect r = rt->rect();
    float t = r.w > 0 ? std::clamp((p.x - r.x) / r.w, 0.0f, 1.0f) : 0;
    s.set_value(s.minValue + (s.maxValue - s.minValue) * t);
}

bool UiPainter::pointer_down(World& world, const UiViewport& view, Vec2 screen) {
    Vec2 p = view.to_reference(screen);
    if (Slider* s = slider_at(world, p)) {
        dragging_ = s;
        drag_to(*s, p);
        return true;
    }
    if (Button* b = button_at(world, p)) {
        pressed_ = b;
        return true;
    }
    return false;
}

void UiPainter::pointer_move(World&, const UiViewport& view, Vec2 screen) {
    hover_ = screen;
    if (dragging_) drag_to(*dragging_, view.to_reference(screen));
}

void UiPainter::pointer_up(World& world, const UiViewport& view, Vec2 screen) {
    Vec2 p = view.to_reference(screen);
    // A press counts as a click when it is let go over the same button.
    if (pressed_ && button_at(world, p) == pressed_.get()) pressed_->tap();
    pressed_ = nullptr;
    dragging_ = nullptr;
}

}  // namespace qs
