/*
 * Two components that join a roster while enabled and leave it when disabled, so other code can
 * find them without searching the scene. They hold only settings; world positions are worked out
 * from the object's transform on request.
 */
#include "engine/input/camera_watch.h"

#include "engine/core/game_object.h"
#include "engine/core/registry.h"
#include "engine/core/roster.h"

namespace qs {

QS_ROSTER(CameraWatch)
QS_ROSTER(CameraBounds)

void CameraWatch::fields(Fields& f) {
    QS_SETTING(f, height, .unit = "m");
    QS_SETTING(f, radius, .min = 0, .unit = "m");
}
void CameraWatch::on_enable() { Roster<CameraWatch>::join(*this); }
void CameraWatch::on_disable() { Roster<CameraWatch>::leave(*this); }
Vec3 CameraWatch::point() const { return object().position() + Vec3{0, height, 0}; }

void CameraBounds::fields(Fields& f) {
    QS_SETTING(f, min, .unit = "m");
    QS_SETTING(f, max, .unit = "m");
}
void CameraBounds::on_enable() { Roster<CameraBounds>::join(*this); }
void CameraBounds::on_disable() { Roster<CameraBounds>::leave(*this); }
Vec3 CameraBounds::corner(int i) const {
    // Bits 0, 1 and 2 of i pick max for x, y and z: 5 gives max.x, min.y, max.z.
    return object().transform_point({i & 1 ? max.x : min.x, i & 2 ? max.y : min.y, i & 4 ? max.z : min.z});
}

QS_REGISTER_COMPONENT(CameraWatch)
QS_REGISTER_COMPONENT(CameraBounds)

}  // namespace qs
