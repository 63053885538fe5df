#include "game/puzzles/Move_AtoB_then_BtoA.h"

#include <utility>

#include "engine/core/registry.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"

namespace qs::game {

void Move_AtoB_then_BtoA::fields(Fields& f) {
    QS_SETTING(f, pointA, .unit = "m");
    QS_SETTING(f, pointB, .unit = "m");
    QS_SETTING(f, speed, .min = 0, .unit = "legs per second");
    QS_STATE(f, t);
}

void Move_AtoB_then_BtoA::update() {
    t += static_cast<float>(world().delta_time()) * speed;
    object().set_local_position(lerp(pointA, pointB, clamp01(t)));
    if (t >= 1) {
        // The overshoot is dropped: every leg starts from rest on its end point.
        std::swap(pointA, pointB);
        t = 0;
    }
}

QS_REGISTER_COMPONENT(Move_AtoB_then_BtoA)

}  // namespace qs::game
