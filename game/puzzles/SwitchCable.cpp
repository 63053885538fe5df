/*
 * Draws a line from a switch to its target once, in start(), then watches the switch's fired flags
 * in update() and greys the line the first time one is set. The ends are not moved again if the
 * switch or target moves.
 */
#include "game/puzzles/SwitchCable.h"

#include "engine/core/registry.h"
#include "game/puzzles/Power.h"

namespace qs::game {

namespace {

GameObject* target_of(const Power& p) {
    return p.PuzZleType == PuzZleType::OpenDoors ? p.DoorToOpen.get() : p.CommonGameObject.get();
}

bool fired_once(const Power& p) { return p.OpenDoor || p.CutElectricCircuit || p.CutCCTvLaser || p.BombBlast; }

}  // namespace

void SwitchCable::fields(Fields& f) {
    QS_SETTING(f, height, .unit = "m");
    QS_SETTING(f, spentColour);
}

void SwitchCable::start() {
    power_ = object().get_component_in_parent<Power>();
    line_ = object().get_component<LineRenderer>();
    GameObject* target = power_ ? target_of(*power_) : nullptr;
    if (!line_) return;
    if (!target) {
        line_->set_enabled(false);
        return;
    }
    // Both ends take the same world height, so the cable lies level even when the switch and
    // target stand at different heights.
    Vec3 from = power_->object().position(), to = target->position();
    line_->set_points({from.x, height, from.z}, {to.x, height, to.z});
}

void SwitchCable::update() {
    // spent_ latches, so the colour and scroll are written a single time.
    if (spent_ || !power_ || !line_ || !fired_once(*power_)) return;
    spent_ = true;
    line_->color = spentColour;
    line_->scroll_speed = 0;
}

QS_REGISTER_COMPONENT(SwitchCable)

}  // namespace qs::game
