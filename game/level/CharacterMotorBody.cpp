#include "game/level/CharacterMotorBody.h"

#include "engine/core/registry.h"
#include "engine/core/game_object.h"
#include "engine/input/character_motor.h"
#include "engine/physics/physics_components.h"

namespace qs::game {

namespace {

// Lifts a height-pinned body that has sunk into the floor back onto its top. The ray
// starts inside the body's own box, which rays leave unhit. A body that rides something
// (it is parented to a carrier) goes where that takes it and is left alone.
void keep_on_floor(GameObject& self) {
    if (self.parent()) return;
    const Vec3 at = self.position();
    const float probe = CharacterMotorBody::kFloorProbe;
    auto hit = raycast(self.world(), at + Vec3{0, probe, 0}, {0, -1, 0}, probe + CharacterMotorBody::kMostSunk,
                       physics::kDefaultRaycastMask, false);
    if (!hit || hit->normal.y < 0.7f) return;
    for (const GameObject* o = &hit->collider->object(); o; o = o->parent())
        if (o == &self) return;
    if (hit->point.y > at.y + CharacterMotorBody::kLeastSunk) self.set_position({at.x, hit->point.y, at.z});
}

}  // namespace

void CharacterMotorBody::on_enable() {
    auto* motor = object().get_component<CharacterMotor>();
    if (!motor) return;
    // The body is looked up here, once, not each frame the motor hands over a velocity.
    Ref<Rigidbody> body = object().get_component<Rigidbody>();
    motor->velocity_sink = [body](Vec3 v) {
        if (Rigidbody* rb = body.get()) {
            if (rb->freezePositionY && !rb->isKinematic) keep_on_floor(rb->object());
            // The motor steers on the ground; gravity keeps the vertical speed.
            Vec3 now = rb->velocity();
            rb->set_velocity({v.x, now.y, v.z});
        }
    };
}

void CharacterMotorBody::on_disable() {
    if (auto* motor = object().get_component<CharacterMotor>()) motor->velocity_sink = nullptr;
}

QS_REGISTER_COMPONENT(CharacterMotorBody)

}  // namespace qs::game
