/*
 * Turns the labels enabled in a world into placed plates on the UI's screen. Labels and keep-off
 * discs sit in per-world rosters while enabled. A layout call projects each label's point,
 * measures its words and queues a request, solves the whole batch at once, then writes mode, plate
 * and tip back into the labels, where the next call finds them as the previous state.
 */
#include "engine/ui/world_label.h"

#include <imgui.h>

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/registry.h"
#include "engine/core/roster.h"
#include "engine/ui/text_layout.h"
#include "engine/ui/ui_painter.h"

namespace qs {

QS_ROSTER(WorldLabel)
QS_ROSTER(LabelClear)

void WorldLabel::fields(Fields& f) {
    QS_SETTING(f, text);
    QS_SETTING(f, color);
    QS_SETTING(f, backdrop);
    QS_SETTING(f, fontSize, .min = 12, .max = 64, .unit = "dp");
    QS_SETTING(f, wrap, .min = 1, .unit = "dp");
    QS_SETTING(f, offset, .unit = "m");
    QS_SETTING(f, priority);
    QS_ENUM(f, mode, {"hidden", "words", "marker"});
    QS_STATE(f, at);
    QS_STATE(f, size);
    QS_STATE(f, tip);
    QS_STATE(f, drawn_size);
}

void WorldLabel::check(std::vector<std::string>& problems) const {
    if (std::string p = raw_key_problem(text); !p.empty()) problems.push_back("WorldLabel '" + text + "' " + p);
}

void WorldLabel::on_enable() { Roster<WorldLabel>::join(*this); }
void WorldLabel::on_disable() {
    Roster<WorldLabel>::leave(*this);
    // Shown again later, it starts afresh rather than from a spot of long ago.
    mode = LabelMode::hidden;
}
Vec3 WorldLabel::point() const { return object().position() + offset; }

void LabelClear::fields(Fields& f) {
    QS_SETTING(f, height, .unit = "m");
    QS_SETTING(f, radius, .min = 0, .unit = "m");
}
void LabelClear::on_enable() { Roster<LabelClear>::join(*this); }
void LabelClear::on_disable() { Roster<LabelClear>::leave(*this); }

WorldLabels::WorldLabels() {
    labels_.reserve(64);
    requests_.reserve(64);
    places_.reserve(64);
    keep_out_.reserve(48);
    soft_.reserve(32);
}

// labels_, requests_ and places_ run in step: index i means the same label in all three, so
// anything that skips a label must skip it before the first push. With no labels the call returns
// early and labels() is empty.
void WorldLabels::place(World& world, ImFont& font, float text_scale, std::span<const Rect> also_keep_out) {
    labels_.clear();
    requests_.clear();
    soft_.clear();
    const auto* all = Roster<WorldLabel>::of(world);
    if (!all || all->size() == 0) return;
    frame_.gather(world);
    keep_out_.assign(frame_.keep_out().begin(), frame_.keep_out().end());
    keep_out_.insert(keep_out_.end(), also_keep_out.begin(), also_keep_out.end());
    // Inside the notch and the home bar too (they are keep-outs as well, but an edge
    // margin there would be lost).
    const Rect screen = ui_safe_rect(world);
    // On a 1280 x 720 screen without insets this leaves 1248 x 688. The visibility test below uses
    // the full safe rectangle, so a point inside the margin still gets its words.
    const Rect area{screen.x + kEdgeMargin, screen.y + kEdgeMargin, screen.w - 2 * kEdgeMargin, screen.h - 2 * kEdgeMargin};

    const WorldToScreen* view = world.service<WorldToScreen>();
    Vec2 focus;
    const bool has_focus = view && view->focus(focus);
    for (WorldLabel* l : *all) {
        if (!l) continue;
        labels_.push_back(l);
        LabelRequest r;
        r.priority = l->priority;
        r.last = l->mode;
        // Plate corner relative to its point, taken before tip is overwritten below: at (100, 50)
        // with tip (140, 90) gives (-40, -40).
        r.last_lift = {l->at.x - l->tip.x, l->at.y - l->tip.y};
        const std::string_view words = l->shown();
        const float size = std::max(l->fontSize, 12.0f) * kReferencePerDp * text_scale;
        float per_metre = 0;
        l->drawn_size = size;
        // A label that fails this test is still queued, with its size left at the default, to keep
        // the indexes in step.
        if (view && !words.empty() && view->project(l->point(), r.tip, per_metre) && screen.contains(r.tip)) {
            const TextBlock b = wrapped_block(font, size, l->wrap * kReferencePerDp * text_scale, words);
            // With a widest line of 100.3, two lines and a letter height of 20, the plate is 101 +
            // 24 = 125 wide and 40 + 12 = 52 high.
            r.size = {std::ceil(b.widest) + 2 * kPadX, static_cast<float>(b.lines) * size + 2 * kPadY};
            if (has_focus) r.distance = std::hypot(r.tip.x - focus.x, r.tip.y - focus.y);
        }
        l->tip = r.tip;
        requests_.push_back(r);
    }
    if (view)
        if (const auto* clear = Roster<LabelClear>::of(world))
            for (const LabelClear* c : *clear) {
                Vec2 at;
                float per_metre = 0;
                if (!c || !view->project(c->object().position() + Vec3{0, c->height, 0}, at, per_metre)) continue;
                const float r = c->radius * per_metre;
                // The disc is passed on as its bounding square: 0.6 m at 50 px a metre gives r =
                // 30, a 60 x 60 square.
                soft_.push_back({at.x - r, at.y - r, 2 * r, 2 * r});
            }
    places_.resize(requests_.size());
    layout_.place(requests_, area, keep_out_, soft_, places_);
    for (std::size_t i = 0; i < labels_.size(); ++i) {
        WorldLabel& l = *labels_[i];
        l.mode = places_[i].mode;
        l.at = {places_[i].rect.x, places_[i].rect.y};
        l.size = {places_[i].rect.w, places_[i].rect.h};
    }
}

QS_REGISTER_COMPONENT(WorldLabel)
QS_REGISTER_COMPONENT(LabelClear)

}  // namespace qs
