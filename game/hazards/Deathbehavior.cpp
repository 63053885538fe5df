/*
 * Polls the animator every frame and makes state update and exit calls out of its answers, with
 * in_state_ holding the previous one. While the state lasts, the update draws one child of the rig
 * towards the rig's origin.
 */
#include "game/hazards/Deathbehavior.h"

#include "engine/core/game_object.h"
#include "engine/core/registry.h"
#include "engine/core/world.h"
#include "game/hazards/DragonRig.h"

namespace qs::game {

namespace {
constexpr std::size_t kModelChild = 4;

// The model to settle, when the rig is one this behaviour knows.
GameObject* settled_model(const Animator& animator) {
    GameObject& rig = animator.object();
    const DragonRig* build = rig.get_component<DragonRig>();
    if (!build || build->type != "Mouse" || animator.normalized_time() <= 0.4f) return nullptr;
    // The child is asked for only when index 4 exists, which takes five children.
    if (rig.child_count() <= kModelChild) return nullptr;
    return &rig.child(kModelChild);
}
}  // namespace

void Deathbehavior::fields(Fields& f) { QS_SETTING(f, state); }

void Deathbehavior::awake() { anim_ = object().get_component<Animator>(); }

void Deathbehavior::update() {
    Animator* a = anim_.get();
    if (!a) return;
    const bool now = a->is_in_state(state);
    if (now) OnStateUpdate(*a);
    else if (in_state_) OnStateExit(*a);
    in_state_ = now;
}

void Deathbehavior::OnStateUpdate(Animator& animator) {
    GameObject* model = settled_model(animator);
    if (!model) return;
    const Vec3 p = model->local_position();
    const float k = 5 * static_cast<float>(world().delta_time());
    // Covers a share of the remaining way: at 60 frames a second k is about 0.083, so from 0.12
    // away the first step is 0.01 and later ones shrink.
    model->set_local_position(p + (Vec3{} - p) * k);
}

void Deathbehavior::OnStateExit(Animator& animator) {
    if (GameObject* model = settled_model(animator)) model->set_local_position({0, -0.095f, 0});
}

QS_REGISTER_COMPONENT(Deathbehavior)

}  // namespace qs::game
