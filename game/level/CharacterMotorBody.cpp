#include "game/level/CharacterMotorBody.h"

#include "engine/core/game_object.h"
#include "engine/input/character_motor.h"
#include "engine/physics/physics_components.h"

namespace qs::game {

void CharacterMotorBody::on_enable() {
    auto* motor = object().get_component<CharacterMotor>();
    if (!motor) return;
    // The body is looked up here, once, not each frame the motor hands over a velocity.
    Ref<Rigidbody> body = object().get_component<Rigidbody>();
    motor->velocity_sink = [body](Vec3 v) {
        if (Rigidbody* rb = body.get()) {
            // The motor steers on the ground; gravity keeps the vertical speed.
            Vec3 now = rb->velocity();
            rb->set_velocity({v.x, now.y, v.z});
        }
    };
}

void CharacterMotorBody::on_disable() {
    if (auto* motor = object().get_component<CharacterMotor>()) motor->velocity_sink = nullptr;
}

}  // namespace qs::game
