#pragma once
// CharacterAnimator: feeds the character's animation state machine from its motor.
// Every frame it writes the motor's local movement direction into three float
// parameters: Speed (its length on the ground), Vertical (local z, ahead) and
// Horizontal (local x, to the right). A parameter whose name is empty is skipped.
//
// Game code extends it: derive, call CharacterAnimator::fields(f) from your fields(),
// and put per-frame work in animate(), which runs after the parameters are written.
// Override update() itself only to replace the whole frame.

#include <string>

#include "engine/anim/animator.h"
#include "engine/core/component.h"
#include "engine/input/character_motor.h"

namespace qs {

class CharacterAnimator : public Component {
    QS_COMPONENT(CharacterAnimator)
public:
    Ref<CharacterMotor> motor;    ///< Empty: the one on this object, taken when enabled.
    Ref<Animator> animator;       ///< Empty: the one on this object or below it, taken when enabled.
    std::string speed_parameter = "Speed";
    std::string vertical_parameter = "Vertical";
    std::string horizontal_parameter = "Horizontal";

    void fields(Fields& f) override;
    void on_enable() override;
    void start() override;
    void update() override;

    // The length of the movement input written last frame, 0..1.
    float movement_speed() const { return movement_speed_; }

protected:
    // Runs each frame the motor and the animator are there, after the parameters were
    // written. speed is the length of local_direction's x and z.
    virtual void animate(float speed, Vec3 local_direction);
    // Writes Speed, Vertical and Horizontal.
    virtual void write_parameters(Animator& animator, float speed, Vec3 local_direction);

private:
    float movement_speed_ = 0;
};

}  // namespace qs
