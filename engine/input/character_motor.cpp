#include "engine/input/character_motor.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/registry.h"
#include "engine/core/roster.h"
#include "engine/core/world.h"
#include "engine/input/camera_relative.h"
#include "engine/physics/physics_components.h"

namespace qs {

void CharacterMotor::fields(Fields& f) {
    QS_SETTING(f, joystick);
    QS_SETTING(f, camera);
    QS_SETTING(f, forward_speed, .min = 0, .unit = "m/s");
    QS_SETTING(f, turn_speed);
    QS_SETTING(f, slide_along_walls);
    QS_SETTING(f, body_radius, .min = 0.01, .unit = "m");
    QS_SETTING(f, key_grid_snap, .min = 0, .max = 45, .unit = "deg");
}

void CharacterMotor::find_joystick() {
    if (!joystick) joystick = world().find_component<Joystick>();
}

QS_ROSTER(CharacterMotor)

void CharacterMotor::on_enable() {
    find_joystick();
    Roster<CharacterMotor>::join(*this);
}

// Objects loaded with the scene wake one after another; by now all of them are up.
void CharacterMotor::start() { find_joystick(); }

void CharacterMotor::on_disable() {
    Roster<CharacterMotor>::leave(*this);
    direction_ = {};
    if (velocity_sink) velocity_sink({});
}

float CharacterMotor::camera_yaw() const {
    const GameObject* cam = camera.get();
    return cam ? ground_yaw(*cam) : 0.0f;
}

void CharacterMotor::update() {
    Joystick* j = joystick.get();
    JoystickValue v = j ? j->value() : JoystickValue{};
    if (j && j->keys_steer()) v = along_grid(v);
    step(v, world().delta_time());
}

JoystickValue CharacterMotor::along_grid(JoystickValue keys) const {
    const float yaw = camera_yaw();
    const Vec3 d = joystick_to_world(keys, yaw);
    const float len = std::sqrt(d.x * d.x + d.z * d.z);
    if (len < 1e-6f || key_grid_snap <= 0) return keys;
    const float a = std::atan2(d.x, d.z) * kRadToDeg;
    const float axis = std::round(a / 90) * 90;
    if (std::fabs(std::remainder(a - axis, 360.0f)) > key_grid_snap) return keys;
    const Vec3 snapped{std::sin(axis * kDegToRad) * len, 0, std::cos(axis * kDegToRad) * len};
    return world_to_joystick(snapped, yaw);
}

void CharacterMotor::step(JoystickValue input, double dt) {
    direction_ = joystick_to_world(input, camera_yaw());
    if (direction_.length_squared() > 1e-10f) face(direction_, dt);
    Vec3 v = velocity();
    if (slide_along_walls && v.length_squared() > 1e-8f) v = along_walls(v, dt);
    if (velocity_sink) velocity_sink(v);
    else if (dt > 0 && v.length_squared() > 0) object().set_position(object().position() + v * static_cast<float>(dt));
}

bool CharacterMotor::wall_ahead(Vec3 dir, float reach, float touch, Vec3& normal) const {
    const GameObject& self = object();
    const Vec3 side{dir.z, 0, -dir.x};
    const float r = body_radius * 0.95f;  // inside its own box, which rays leave unhit
    bool found = false;
    float nearest_gap = touch;
    for (float height : {0.4f, 1.2f})
        for (float s : {-1.0f, 0.0f, 1.0f}) {
            const Vec3 middle = self.position() + Vec3{0, height, 0};
            auto hit = raycast(world(), middle + side * (s * r), dir, reach, physics::kDefaultRaycastMask, false);
            if (!hit) continue;
            // Its own colliders, and what it carries, are not walls.
            const GameObject* o = &hit->collider->object();
            while (o && o != &self) o = o->parent();
            if (o) continue;
            Vec3 n{hit->normal.x, 0, hit->normal.z};
            if (n.length() < 0.5f) continue;  // a slope or a step's top, not a wall
            n = n.normalized();
            // How far the body's side is from the wall's face: it slides once it is there,
            // not while the wall is still some way ahead.
            const Vec3 right{self.forward().z, 0, -self.forward().x};
            const float extent = body_radius * (std::fabs(dot(self.forward(), n)) + std::fabs(dot(right, n)));
            const float gap = dot(middle - hit->point, n) - extent;
            if (gap >= nearest_gap) continue;
            nearest_gap = gap;
            normal = n;
            found = true;
        }
    return found;
}

Vec3 CharacterMotor::along_walls(Vec3 v, double dt) const {
    const float speed = v.length();
    const Vec3 dir = v * (1.0f / speed);
    const float step = speed * static_cast<float>(dt);
    // Far enough ahead to find a wall met at a shallow angle; it only counts once the
    // body would reach it within this frame's step.
    const float reach = body_radius * 4 + step;
    const float touch = step + 0.03f;
    Vec3 n;
    if (!wall_ahead(dir, reach, touch, n)) return v;
    const float into = dot(v, n);
    if (into >= 0) return v;
    Vec3 slide = v - n * into;
    // Straight in (or nearly): it stands rather than jitters along the wall.
    if (slide.length() < speed * 0.1f) return slide;
    slide = slide.normalized() * speed;
    // Into a corner: the second wall takes away what would push into it.
    Vec3 n2;
    if (wall_ahead(slide.normalized(), reach, touch, n2) && dot(slide, n2) < 0) slide = slide - n2 * dot(slide, n2);
    return slide;
}

// The character turns about the vertical only; it stays upright whatever it faced.
void CharacterMotor::face(Vec3 d, double dt) {
    float want = std::atan2(d.x, d.z) * kRadToDeg;
    Vec3 f = object().forward();
    float have = f.x * f.x + f.z * f.z > 1e-12f ? std::atan2(f.x, f.z) * kRadToDeg : want;
    float delta = std::remainder(want - have, 360.0f);
    if (turn_speed > 0) {
        float max_step = turn_speed * static_cast<float>(dt);
        if (delta > max_step) delta = max_step;
        if (delta < -max_step) delta = -max_step;
    }
    if (delta == 0) return;
    object().set_rotation(Quat::euler(0, have + delta, 0));
}

Vec3 CharacterMotor::local_move_direction() const { return object().rotation().conjugate() * direction_; }

QS_REGISTER_COMPONENT(CharacterMotor)

}  // namespace qs
