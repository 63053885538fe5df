#include "game/flow/DragHand.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/registry.h"
#include "engine/core/world.h"
#include "engine/input/input_state.h"
#include "engine/input/joystick.h"

namespace qs::game {

void DragHand::fields(Fields& f) {
    QS_SETTING(f, From);
    QS_SETTING(f, To);
    QS_SETTING(f, Period, .min = 0.1, .unit = "s");
    QS_SETTING(f, Learnt, .min = 0, .unit = "s");
    QS_SETTING(f, MostTilt, .min = 0, .max = 1);
    QS_STATE(f, dragged);
    QS_STATE(f, clock);
}

DragHand::Pose DragHand::pose(float t) const {
    // A fifth resting on the start, three fifths dragging (eased), a fifth lifted away.
    const float u = std::fmod(std::max(t, 0.0f), Period) / Period;
    Pose p;
    if (u < 0.2f) {
        p = {From, true, true};
    } else if (u < 0.8f) {
        const float k = (u - 0.2f) / 0.6f;
        const float e = k * k * (3 - 2 * k);
        p = {{From.x + (To.x - From.x) * e, From.y + (To.y - From.y) * e}, true, true};
    } else {
        p = {To, false, false};
    }
    return p;
}

void DragHand::update() {
    const InputState* in = world().service<InputState>();
    const bool touch = !in || in->device == InputDevice::touch;
    // Moving by any control ends the lesson: the hand must not stand over the way ahead.
    if (!stick_) stick_ = world().find_component<Joystick>();
    const float tilt = stick_ ? stick_->value().magnitude() : 0;
    if (tilt > 0.05f && tilt <= MostTilt) dragged += static_cast<float>(world().unscaled_delta_time());
    if (dragged >= Learnt) {
        object().set_active(false);  // learnt: for good, in this level
        return;
    }
    clock += static_cast<float>(world().unscaled_delta_time());
    const Pose p = pose(clock);
    if (auto* img = object().get_component<Image>()) {
        img->set_enabled(touch && p.shown);
        // Pressed, the hand sits a little lower and darker, as a finger on glass.
        img->color = p.down ? Color{0.92f, 0.94f, 0.97f, 1} : Color{1, 1, 1, 1};
    }
    if (auto* rt = object().get_component<RectTransform>()) rt->offset = p.at;
}

QS_REGISTER_COMPONENT(DragHand)

}  // namespace qs::game
