/*
 * Builds the funnel anew on each draw from the object's position, the world clock and the
 * settings, and stores nothing between calls, so sway and spin depend on the time alone. draw
 * stacks the bands from the foot upwards, lays three flat dust discs round the base and ends with
 * two focus points above it. fields exposes the sizes, the spin and the colours that draw reads.
 */
#include "game/hazards/TornadoFunnel.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/registry.h"
#include "engine/core/world.h"
#include "engine/gfx/to_render.h"

namespace qs::game {

void TornadoFunnel::fields(Fields& f) {
    QS_SETTING(f, height, .min = 0.01, .unit = "m");
    QS_SETTING(f, top_radius, .min = 0, .unit = "m");
    QS_SETTING(f, foot_radius, .min = 0, .unit = "m");
    QS_SETTING(f, bands, .min = 2, .max = 24);
    QS_SETTING(f, spin, .unit = "degrees/s");
    QS_SETTING(f, color);
    QS_SETTING(f, dust);
}

void TornadoFunnel::draw(render::DrawList& list) const {
    const GameObject& o = object();
    const Vec3 base = o.position();
    const float t = static_cast<float>(world().time());
    // At least two bands, because k divides by n - 1; this also holds for a count that was set
    // past its limits in code.
    const int n = std::clamp(bands, 2, 24);
    const float band = height / static_cast<float>(n);
    render::Material m;
    m.texture = render::texture_id(render::TextureKind::stripes);
    m.texture_scale = {3, 1};
    m.cast_shadows = false;
    for (int i = 0; i < n; ++i) {
        const float k = static_cast<float>(i) / static_cast<float>(n - 1);
        // Wider towards the top, and the higher bands lag behind the foot's sway.
        const float r = foot_radius + (top_radius - foot_radius) * std::pow(k, 1.4f);
        // The top band (k = 1) runs 2.2 / 2.3, about 0.96 s, behind the foot, and the factor k in
        // sway keeps the lowest band centred on the base.
        const float phase = t * 2.3f - k * 2.2f;
        const Vec3 sway{0.35f * k * std::sin(phase), 0, 0.35f * k * std::cos(phase * 0.8f)};
        const Vec3 at = base + sway + Vec3{0, band * (static_cast<float>(i) + 0.5f), 0};
        const Quat turn = Quat::euler(0, -(t * spin + static_cast<float>(i) * 37.0f), 0);
        Color c = color;
        c.r *= 0.85f + 0.15f * k;
        c.g *= 0.85f + 0.15f * k;
        c.b *= 0.85f + 0.15f * k;
        m.tint = gfx::to_render(c);
        // Scaled 15% past its share of the height, so that neighbouring bands overlap.
        list.add_mesh(render::MeshShape::cylinder, gfx::to_render(at), gfx::to_render(turn),
                      render::vec3{2 * r, band * 1.15f, 2 * r}, m);
    }
    // The dust it raises where it touches the floor.
    render::Material d;
    d.tint = gfx::to_render(dust);
    d.cast_shadows = false;
    // With foot_radius at 0.35 the discs get radii of 0.77, 1.02 and 1.27 m.
    for (int i = 0; i < 3; ++i) {
        const float a = t * 4.0f + static_cast<float>(i) * 2.1f;
        const float r = foot_radius * 2.2f + 0.25f * static_cast<float>(i);
        list.add_mesh(render::MeshShape::cylinder, gfx::to_render(base + Vec3{0.1f * std::sin(a), 0.06f, 0.1f * std::cos(a)}),
                      gfx::to_render(Quat::euler(0, a * 57.0f, 0)), render::vec3{2 * r, 0.1f, 2 * r}, d);
    }
    list.add_focus(gfx::to_render(base + Vec3{0, 1.0f, 0}));
    list.add_focus(gfx::to_render(base + Vec3{0, height * 0.8f, 0}));
}

QS_REGISTER_COMPONENT(TornadoFunnel)

}  // namespace qs::game
