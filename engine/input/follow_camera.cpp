#include "engine/input/follow_camera.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/world.h"

namespace qs {

void FollowCamera::fields(Fields& f) {
    QS_SETTING(f, target);
    QS_SETTING(f, offset);
    QS_SETTING(f, offset_from_enable);
    QS_SETTING(f, smoothing);
}

void FollowCamera::on_enable() {
    if (offset_from_enable)
        if (GameObject* t = target.get()) offset = object().position() - t->position();
}

Vec3 FollowCamera::goal() const {
    GameObject* t = target.get();
    return t ? t->position() + offset : object().position();
}

void FollowCamera::snap() {
    if (target) object().set_position(goal());
}

void FollowCamera::late_update() {
    if (!target) return;
    Vec3 want = goal();
    if (smoothing <= 0) {
        object().set_position(want);
        return;
    }
    float keep = std::exp(-smoothing * static_cast<float>(world().delta_time()));
    Vec3 here = object().position();
    object().set_position(want + (here - want) * keep);
}

}  // namespace qs
