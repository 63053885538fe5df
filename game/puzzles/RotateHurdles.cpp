/*
 * Adds one fixed turn to the object's rotation per update(), with no frame time in it: yAngle 2
 * makes 120 degrees a second at 60 frames, 60 at 30.
 */
#include "game/puzzles/RotateHurdles.h"

#include "engine/core/registry.h"
#include "engine/core/game_object.h"

namespace qs::game {

void RotateHurdles::fields(Fields& f) {
    QS_SETTING(f, xAngle, .unit = "degrees per frame");
    QS_SETTING(f, yAngle, .unit = "degrees per frame");
    QS_SETTING(f, zAngle, .unit = "degrees per frame");
}

void RotateHurdles::update() {
    GameObject& o = object();
    o.set_local_rotation((o.local_rotation() * Quat::euler(xAngle, yAngle, zAngle)).normalized());
}

QS_REGISTER_COMPONENT(RotateHurdles)

}  // namespace qs::game
