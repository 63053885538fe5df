/*
 * Queues a glyph and a round backing above its object, reading the mark afresh on each draw, so
 * changing it needs no further call. Both share one point, raised along world up, so tilting the
 * object doesn't swing the mark aside.
 */
#include "engine/gfx/head_mark.h"

#include "engine/core/game_object.h"
#include "engine/core/registry.h"
#include "engine/gfx/to_render.h"

namespace qs {

void HeadMark::fields(Fields& f) {
    QS_ENUM(f, mark, {"none", "alert", "question"});
    QS_SETTING(f, height, .unit = "m");
    QS_SETTING(f, size, .min = 0, .unit = "m");
    QS_SETTING(f, alert_color);
    QS_SETTING(f, question_color);
    QS_SETTING(f, badge_color);
}

const char* HeadMark::glyph() const {
    switch (mark) {
        case Mark::alert: return "!";
        case Mark::question: return "?";
        case Mark::none: break;
    }
    return "";
}

void HeadMark::draw(render::DrawList& list) const {
    if (mark == Mark::none) return;
    render::vec3 at = gfx::to_render(object().position() + Vec3{0, height, 0});
    render::ParticleDraw badge;
    badge.position = at;
    // The backing scales with the glyph: the default size of 0.55 gives 0.88.
    badge.size = size * 1.6f;
    badge.tint = gfx::to_render(badge_color);
    badge.texture = texture_id(render::TextureKind::disc);
    list.add_particle(badge);
    render::TextDraw t;
    t.position = at;
    t.height = size;
    t.tint = gfx::to_render(mark == Mark::alert ? alert_color : question_color);
    list.add_text(glyph(), t);
}

QS_REGISTER_COMPONENT(HeadMark)

}  // namespace qs
