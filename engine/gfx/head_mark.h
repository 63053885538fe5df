#pragma once
// A mark floating over a character's head, turned to the camera: "!" when it has seen
// the player, "?" when it heard something or lost them. Drawn as a glyph on a round
// badge so it reads over any floor; the game switches it with show() and hide().

#include "engine/core/math.h"
#include "engine/gfx/draw_system.h"

namespace qs {

class HeadMark : public Drawable {
    QS_COMPONENT(HeadMark)
public:
    enum class Mark { none, alert, question };

    Mark mark = Mark::none;
    float height = 2.3f;   ///< Above the object's origin. [Unit: m]
    float size = 0.55f;    ///< Height of the glyph. [Unit: m]
    Color alert_color{1, 0.18f, 0.12f, 1};
    Color question_color{1, 0.82f, 0.15f, 1};
    Color badge_color{0.08f, 0.08f, 0.1f, 0.85f};

    void fields(Fields& f) override;
    void draw(render::DrawList& list) const override;

    void show(Mark m) { mark = m; }
    void hide() { mark = Mark::none; }
    // The glyph it shows now: "!", "?" or empty.
    const char* glyph() const;
};

}  // namespace qs
