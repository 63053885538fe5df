#pragma once
// A fading ribbon left behind a moving object (a thrown bomb, a dashing player). Points
// are dropped where the object passes, at least min_distance apart, and live for time
// seconds of scaled time; the ribbon thins and fades from the object back to the
// oldest point. Switching emitting off lets the ribbon fade away where it lies.

#include <vector>

#include "engine/core/math.h"
#include "engine/gfx/draw_system.h"

namespace qs {

class TrailRenderer : public Drawable {
    QS_COMPONENT(TrailRenderer)
public:
    float time = 0.5f;          ///< How long a point stays. [Unit: s] [Limit: > 0]
    float width = 0.3f;         ///< At the object. [Unit: m]
    float end_width = 0;        ///< At the oldest point. [Unit: m]
    Color color{1, 1, 1, 0.6f}; ///< At the object; clear at the oldest point.
    float min_distance = 0.1f;  ///< Between dropped points. [Unit: m]
    Vec3 offset;                ///< Where on the object the trail leaves, in its frame. [Unit: m]
    bool emitting = true;       ///< Off: no new points; the trail fades where it lies.
    int max_points = 48;        ///< The oldest goes when a new one would pass this.

    void fields(Fields& f) override;
    void on_enable() override;
    void late_update() override;
    void draw(render::DrawList& list) const override;

    // Forgets every point (after a teleport, so no ribbon spans the jump).
    void Clear() { points_.clear(); }
    std::size_t point_count() const { return points_.size(); }

private:
    struct Point {
        Vec3 at;
        double born;
    };
    Vec3 head() const;
    std::vector<Point> points_;  // oldest first
};

}  // namespace qs
