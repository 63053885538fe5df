/*
 * Turns the HUD's rectangles into obstacles for a disc on the screen. Each KeepOut joins a
 * per-world roster while enabled; ScreenFrame::gather copies their grown rectangles, with bands
 * for the screen's insets, into one list. The queries read only that copy, so they answer for the
 * moment of the last gather() or set(). Touching an edge exactly counts as clear throughout, which
 * is why computed moves go slightly past it.
 */
#include "engine/ui/keep_out.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/registry.h"
#include "engine/core/roster.h"
#include "engine/core/world.h"

namespace qs {

QS_ROSTER(KeepOut)

void KeepOut::fields(Fields& f) { QS_SETTING(f, margin, .min = 0, .unit = "points"); }
void KeepOut::on_enable() { Roster<KeepOut>::join(*this); }
void KeepOut::on_disable() { Roster<KeepOut>::leave(*this); }

Rect KeepOut::rect() const {
    const auto* rt = object().get_component<RectTransform>();
    if (!rt) return {};
    Rect r = rt->rect();
    return {r.x - margin, r.y - margin, r.w + 2 * margin, r.h + 2 * margin};
}

void ScreenFrame::gather(const World& world, const GameObject* except) {
    screen_ = ui_screen_rect(world);
    keep_out_.clear();
    // A notch or the home bar hides what lies under it as a button does.
    const Rect safe = ui_safe_rect(world);
    // The side bands run the full height and the top and bottom ones the full width; they may
    // overlap at corners, which the tests tolerate. On a 400 x 800 screen whose safe area starts
    // at y 40 and is 740 high, the top band is 40 high, the bottom one 800 - 40 - 740 = 20, and
    // the side bands have no width and are dropped.
    auto band = [&](float x, float y, float w, float h) {
        if (w > 0 && h > 0) keep_out_.push_back({x, y, w, h});
    };
    band(screen_.x, screen_.y, safe.x - screen_.x, screen_.h);
    band(safe.x + safe.w, screen_.y, screen_.x + screen_.w - safe.x - safe.w, screen_.h);
    band(screen_.x, screen_.y, screen_.w, safe.y - screen_.y);
    band(screen_.x, safe.y + safe.h, screen_.w, screen_.y + screen_.h - safe.y - safe.h);
    if (const auto* all = Roster<KeepOut>::of(world))
        for (KeepOut* k : *all)
            if (k && &k->object() != except) {
                Rect r = k->rect();
                if (r.w > 0 && r.h > 0) keep_out_.push_back(r);
            }
}

void ScreenFrame::set(Rect screen, const std::vector<Rect>& keep_out) {
    screen_ = screen;
    keep_out_ = keep_out;
}

namespace {

bool touches(const Rect& k, Vec2 p, float r) {
    // The disc against the rectangle: the distance to its nearest point.
    float dx = std::max({k.x - p.x, 0.0f, p.x - (k.x + k.w)});
    float dy = std::max({k.y - p.y, 0.0f, p.y - (k.y + k.h)});
    // At distance 5 a disc of radius 5 does not touch, since 25 < 25 is false. The second test
    // catches a centre inside the rectangle even when r is 0.
    return dx * dx + dy * dy < r * r || (dx == 0 && dy == 0);
}

float length(Vec2 v) { return std::hypot(v.x, v.y); }  // NOLINT

}  // namespace

bool ScreenFrame::clear(Vec2 p, float r) const {
    return std::none_of(keep_out_.begin(), keep_out_.end(), [&](const Rect& k) { return touches(k, p, r); });
}

bool ScreenFrame::inside(Vec2 p, float r) const {
    return p.x - r >= screen_.x && p.x + r <= screen_.x + screen_.w && p.y - r >= screen_.y &&
           p.y + r <= screen_.y + screen_.h;
}

bool ScreenFrame::on_screen(Vec2 p, float r) const {
    return p.x + r > screen_.x && p.x - r < screen_.x + screen_.w && p.y + r > screen_.y && p.y - r < screen_.y + screen_.h;
}

Vec2 ScreenFrame::clearing_move(Vec2 p, float r) const {
    if (free(p, r)) return {};
    // The nearest free place lies where the disc stands just past a side of some
    // rectangle (or of the screen) along x, and likewise along y: try every such pair.
    constexpr std::size_t kMost = 40;
    const float slack = 0.5f;  // just past the side, so the disc no longer touches it
    // Each rectangle adds at most two values per axis and the disc's own position one, so 40
    // rectangles fill at most 81 of the 83 places.
    float xs[2 * kMost + 3], ys[2 * kMost + 3];
    std::size_t nx = 0, ny = 0;
    const float lo_x = screen_.x + r, hi_x = screen_.x + screen_.w - r;
    const float lo_y = screen_.y + r, hi_y = screen_.y + screen_.h - r;
    auto add = [](float* v, std::size_t& n, float a, float lo, float hi) {
        if (lo <= hi && a >= lo && a <= hi) v[n++] = a;
    };
    // The disc's own position, held to the screen, goes in first, so xs[0] and ys[0] serve as the
    // fallback below. The max keeps clamp's bounds in order when the disc is wider than the
    // screen; add then refuses every value on that axis.
    add(xs, nx, std::clamp(p.x, lo_x, std::max(lo_x, hi_x)), lo_x, hi_x);
    add(ys, ny, std::clamp(p.y, lo_y, std::max(lo_y, hi_y)), lo_y, hi_y);
    for (std::size_t i = 0; i < keep_out_.size() && i < kMost; ++i) {
        const Rect& k = keep_out_[i];
        add(xs, nx, k.x - r - slack, lo_x, hi_x);
        add(xs, nx, k.x + k.w + r + slack, lo_x, hi_x);
        add(ys, ny, k.y - r - slack, lo_y, hi_y);
        add(ys, ny, k.y + k.h + r + slack, lo_y, hi_y);
    }
    Vec2 best{};
    float best_d = -1;
    for (std::size_t i = 0; i < nx; ++i)
        for (std::size_t j = 0; j < ny; ++j) {
            const Vec2 m{xs[i] - p.x, ys[j] - p.y};
            const float d = m.x * m.x + m.y * m.y;
            if (best_d >= 0 && d >= best_d) continue;
            // Candidates already keep the disc on the screen, so only the rectangles need testing,
            // including those past the first 40. The cheaper distance test runs first.
            if (!clear({xs[i], ys[j]}, r)) continue;
            best = m;
            best_d = d;
        }
    // Nowhere free (a screen all HUD): onto the screen at least.
    if (best_d < 0) return {(nx ? xs[0] : p.x) - p.x, (ny ? ys[0] : p.y) - p.y};
    return best;
}

void ScreenFrame::leaving_moves(Vec2 p, float r, Vec2 (&ways)[4]) const {
    const float slack = 0.5f;
    // With the screen's left edge at 0, r 10 and p.x 100 this is -110.5: the centre lands at -10.5
    // and the disc's right side at -0.5, just off the screen.
    ways[0] = {screen_.x - r - slack - p.x, 0};
    ways[1] = {screen_.x + screen_.w + r + slack - p.x, 0};
    ways[2] = {0, screen_.y - r - slack - p.y};
    ways[3] = {0, screen_.y + screen_.h + r + slack - p.y};
    std::sort(std::begin(ways), std::end(ways), [](Vec2 a, Vec2 b) { return length(a) < length(b); });
}

QS_REGISTER_COMPONENT(KeepOut)

}  // namespace qs
