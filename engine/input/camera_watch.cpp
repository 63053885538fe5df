#include "engine/input/camera_watch.h"

#include "engine/core/game_object.h"
#include "engine/core/registry.h"
#include "engine/core/roster.h"

namespace qs {

QS_ROSTER(CameraWatch)

void CameraWatch::fields(Fields& f) {
    QS_SETTING(f, height, .unit = "m");
    QS_SETTING(f, radius, .min = 0, .unit = "m");
}
void CameraWatch::on_enable() { Roster<CameraWatch>::join(*this); }
void CameraWatch::on_disable() { Roster<CameraWatch>::leave(*this); }
Vec3 CameraWatch::point() const { return object().position() + Vec3{0, height, 0}; }

QS_REGISTER_COMPONENT(CameraWatch)

}  // namespace qs
