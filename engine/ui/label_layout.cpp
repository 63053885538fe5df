#include "engine/ui/label_layout.h"

#include <algorithm>
#include <cmath>

namespace qs {

bool overlaps(const Rect& a, const Rect& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

namespace {

bool within(const Rect& r, const Rect& area) {
    return r.x >= area.x && r.y >= area.y && r.x + r.w <= area.x + area.w && r.y + r.h <= area.y + area.h;
}

// A point the HUD covers: a label would point into a button.
bool under(Vec2 p, std::span<const Rect> keep_out) {
    for (const Rect& k : keep_out)
        if (k.contains(p)) return true;
    return false;
}

Rect grown(const Rect& r, float by) { return {r.x - by, r.y - by, r.w + 2 * by, r.h + 2 * by}; }

}  // namespace

LabelLayout::LabelLayout() {
    order_.reserve(64);
    taken_.reserve(64);
}

bool LabelLayout::free(const Rect& r, const Rect& area, std::span<const Rect> keep_out, std::span<const Rect> soft,
                       float spacing) const {
    if (!within(r, area)) return false;
    for (const Rect& k : keep_out)
        if (overlaps(r, k)) return false;
    for (const Rect& k : soft)
        if (overlaps(r, k)) return false;
    const Rect spaced = grown(r, spacing);
    for (const Rect& t : taken_)
        if (overlaps(spaced, t)) return false;
    return true;
}

void LabelLayout::place(std::span<const LabelRequest> in, const Rect& area, std::span<const Rect> keep_out,
                        std::span<const Rect> soft, std::span<LabelPlace> out, const LabelRules& rules) {
    order_.clear();
    taken_.clear();
    for (std::uint32_t i = 0; i < in.size() && i < out.size(); ++i) {
        out[i] = {};
        order_.push_back(i);
    }
    auto reach = [&](const LabelRequest& r) { return r.distance - (r.last == LabelMode::words ? rules.keep_words : 0); };
    // Most relevant first; the sort is total (the index last), so a layout never depends
    // on how the sort breaks ties.
    std::sort(order_.begin(), order_.end(), [&](std::uint32_t a, std::uint32_t b) {
        const LabelRequest &x = in[a], &y = in[b];
        if (x.priority != y.priority) return x.priority > y.priority;
        if (reach(x) != reach(y)) return reach(x) < reach(y);
        return a < b;
    });

    // Words first for every label, in that order, so a marker never takes the spot a more
    // relevant label's words needed; then markers for those that found none.
    for (std::uint32_t i : order_) {
        const LabelRequest& r = in[i];
        const float w = r.size.x, h = r.size.y;
        if (w <= 0 || h <= 0 || under(r.tip, keep_out)) continue;
        const float x = std::clamp(r.tip.x - w / 2, area.x, std::max(area.x, area.x + area.w - w));
        const float step = h + rules.spacing;
        const float above = r.tip.y - rules.gap - h, below = r.tip.y + rules.gap;
        auto spot = [&](int k) -> Rect {
            // 0 .. steps: above, stepping up; then below, stepping down.
            if (k <= rules.steps) return {x, above - static_cast<float>(k) * step, w, h};
            return {x, below + static_cast<float>(k - rules.steps - 1) * step, w, h};
        };
        const int spots = 2 * rules.steps + 2;
        // Its first spot, else where it stood last frame while that is still free (a
        // label does not hop from step to step as the view slides), else the next step.
        const bool kept_ok = r.last == LabelMode::words;
        const Rect kept{r.tip.x + r.last_lift.x, r.tip.y + r.last_lift.y, w, h};
        bool placed = false;
        for (int pass = 0; pass < 2 && !placed; ++pass) {
            const std::span<const Rect> avoid = pass == 0 ? soft : std::span<const Rect>{};
            for (int k = -1; k < spots && !placed; ++k) {
                const Rect s = k < 0 ? spot(0) : k == 0 ? kept : spot(k);
                if (k == 0 && !kept_ok) continue;
                if (free(s, area, keep_out, avoid, rules.spacing)) {
                    out[i] = {LabelMode::words, s};
                    placed = true;
                }
            }
        }
        if (placed) taken_.push_back(out[i].rect);
    }
    for (std::uint32_t i : order_) {
        if (out[i].mode != LabelMode::hidden) continue;
        const LabelRequest& r = in[i];
        if (r.size.x <= 0 || r.size.y <= 0 || under(r.tip, keep_out)) continue;
        const Rect m{r.tip.x - rules.marker / 2, r.tip.y - rules.marker / 2, rules.marker, rules.marker};
        if (free(m, area, keep_out, {}, rules.spacing)) {
            out[i] = {LabelMode::marker, m};
            taken_.push_back(m);
        }
    }
}

}  // namespace qs
