/*
 * Keeps a time-ordered list of places its object has passed and draws it as beams joining
 * neighbours. Each late update drops expired points before it adds one at the object's present
 * place, while drawing only reads the list. Age is measured against the world's clock in both, so
 * width and alpha shrink between updates of the list.
 */
#include "engine/gfx/trail_renderer.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/registry.h"
#include "engine/gfx/to_render.h"

namespace qs {

void TrailRenderer::fields(Fields& f) {
    QS_SETTING(f, time, .min = 0.01, .unit = "s");
    QS_SETTING(f, width, .min = 0, .unit = "m");
    QS_SETTING(f, end_width, .min = 0, .unit = "m");
    QS_SETTING(f, color);
    QS_SETTING(f, min_distance, .min = 0, .unit = "m");
    QS_SETTING(f, offset, .unit = "m");
    QS_SETTING(f, emitting);
    QS_SETTING(f, max_points, .min = 2, .max = 1024);
}

void TrailRenderer::on_enable() {
    Drawable::on_enable();
    // Room for the whole trail now, so a moving object never allocates.
    points_.reserve(static_cast<std::size_t>(std::max(max_points, 2)));
}

Vec3 TrailRenderer::head() const { return object().transform_point(offset); }

void TrailRenderer::late_update() {
    const double now = world().time();
    // Points are appended in time order, so the first one still young enough marks the end of the
    // expired run.
    auto expired = std::find_if(points_.begin(), points_.end(), [&](const Point& p) { return now - p.born < time; });
    points_.erase(points_.begin(), expired);
    // Expiry comes before this return, so a trail switched off still empties.
    if (!emitting) return;
    Vec3 at = head();
    if (!points_.empty() && (at - points_.back().at).length() < min_distance) return;
    if (static_cast<int>(points_.size()) >= std::max(max_points, 2)) points_.erase(points_.begin());
    points_.push_back({at, now});
}

void TrailRenderer::draw(render::DrawList& list) const {
    if (points_.empty()) return;
    const double now = world().time();
    const float life = std::max(time, 0.01f);
    auto segment = [&](Vec3 from, Vec3 to, double to_born) {
        // Each piece takes the look of its newer end: the ribbon fades toward its tail.
        float fresh = 1.0f - std::clamp(static_cast<float>(now - to_born) / life, 0.0f, 1.0f);
        if (fresh <= 0) return;
        render::BeamDraw b;
        b.from = gfx::to_render(from);
        b.to = gfx::to_render(to);
        // With the defaults, a newer end 0.2 s old gives fresh 0.6, hence a width of 0.18 and an
        // alpha of 0.36.
        b.width = end_width + (width - end_width) * fresh;
        if (b.width <= 0) return;
        b.tint = gfx::to_render(Color{color.r, color.g, color.b, color.a * fresh});
        b.texture = texture_id(render::TextureKind::white);
        list.add_beam(b);
    };
    for (std::size_t i = 1; i < points_.size(); ++i) segment(points_[i - 1].at, points_[i].at, points_[i].born);
    // The last piece reaches the object itself, so the ribbon never lags behind it.
    if (emitting) segment(points_.back().at, head(), now);
}

QS_REGISTER_COMPONENT(TrailRenderer)

}  // namespace qs
