/*
 * Spins three parts, each about a different axis of its own, at a pace scaled by frame time.
 * update() works out one angle and sends each part through turn() three times; an unset part is
 * skipped there, so the others still turn.
 */
#include "game/puzzles/RotateFromAtoB_ThenBtoA.h"

#include "engine/core/registry.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"

namespace qs::game {

void RotateFromAtoB_ThenBtoA::fields(Fields& f) {
    QS_SETTING(f, degreeStep, .unit = "degrees per second");
    QS_SETTING(f, left);
    QS_SETTING(f, middle);
    QS_SETTING(f, right);
}

void RotateFromAtoB_ThenBtoA::check(std::vector<std::string>& problems) const {
    if (!left || !middle || !right) problems.push_back("RotateFromAtoB_ThenBtoA: left, middle and right must all be set");
}

namespace {
void turn(Ref<GameObject>& part, Vec3 local_axis, float degrees) {
    if (!part) return;
    // The new turn multiplies on the right, which makes the axis the part's own; normalizing stops
    // rounding error building up frame after frame.
    part->set_local_rotation((part->local_rotation() * Quat::axis_angle(local_axis, degrees)).normalized());
}
}  // namespace

void RotateFromAtoB_ThenBtoA::update() {
    // With degreeStep 45 and a 0.02 s frame the angle is 0.9, so three passes turn a part 2.7
    // degrees, or 135 a second.
    float angle = degreeStep * static_cast<float>(world().delta_time());
    // Three passes a frame: each part turns by three steps a second.
    for (int pass = 0; pass < 3; ++pass) {
        turn(left, {0, 1, 0}, angle);
        turn(middle, {0, 0, 1}, angle);
        turn(right, {1, 0, 0}, angle);
    }
}

QS_REGISTER_COMPONENT(RotateFromAtoB_ThenBtoA)

}  // namespace qs::game
