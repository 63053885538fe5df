#pragma once
// A tornado drawn from primitives: a funnel of stacked, spinning bands that widen
// upwards and sway, with a dust skirt at its foot. Walls that hide it fade.
//
//   TornadoFunnel { height = 3.4 top_radius = 1.5 foot_radius = 0.35 }

#include "engine/core/component.h"
#include "engine/gfx/gfx.h"

namespace qs::game {

class TornadoFunnel : public Drawable {
    QS_COMPONENT(TornadoFunnel)
public:
    float height = 3.4f;        ///< [Unit: m] [Limit: > 0]
    float top_radius = 1.5f;    ///< [Unit: m]
    float foot_radius = 0.35f;  ///< [Unit: m]
    int bands = 9;              ///< [Limit: 2..24]
    float spin = 540;           ///< [Unit: degrees/s]
    Color color{0.72f, 0.76f, 0.82f, 0.62f};
    Color dust{0.55f, 0.48f, 0.38f, 0.5f};

    void fields(Fields& f) override;
    void draw(render::DrawList& list) const override;
};

}  // namespace qs::game
