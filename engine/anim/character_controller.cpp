/*
 * Fills an Animator with four states, four parameters and seven transitions for a walking
 * character. The old lists are emptied first, then states are added before the transitions that
 * name them, and a final rebuild resolves the result. Vertical and Horizontal guard no transition.
 */
#include "engine/anim/character_controller.h"

#include "engine/anim/animator.h"

namespace qs {

void build_character_controller(Animator& a, const CharacterControllerDef& d) {
    using M = AnimConditionMode;
    a.parameters.clear();
    a.states.clear();
    a.transitions.clear();
    a.default_state = "Idle";
    a.add_parameter("Speed", AnimParameterKind::number);
    a.add_parameter("Vertical", AnimParameterKind::number);
    a.add_parameter("Horizontal", AnimParameterKind::number);
    a.add_parameter("IsDead", AnimParameterKind::boolean);

    a.add_state("Idle", d.idle_clip, d.idle_length);
    AnimState& walk = a.add_state("Walk", d.walk_clip, d.walk_length);
    if (d.footstep_events) walk.event(0.0f, "LeftFootStep").event(0.5f, "RightFootStep");
    AnimState& run = a.add_state("Run", d.run_clip, d.run_length);
    if (d.footstep_events) run.event(0.0f, "LeftFootStep").event(0.5f, "RightFootStep");
    a.add_state("Dead", d.dead_clip, d.dead_length, false);

    // Death wins over everything, and only once: no re-entry while already dead.
    a.add_transition(std::string(kAnyState), "Dead").when("IsDead", M::is_true);
    // List order decides when both conditions hold: with the defaults, Speed 0.95 in Idle passes
    // both tests, so Run must precede Walk.
    a.add_transition("Idle", "Run").when("Speed", M::greater, d.run_from);
    a.add_transition("Idle", "Walk").when("Speed", M::greater, d.walk_above);
    a.add_transition("Walk", "Run").when("Speed", M::greater, d.run_from);
    a.add_transition("Walk", "Idle").when("Speed", M::less, d.walk_above);
    // Idle precedes Walk because Speed 0 is below both limits.
    a.add_transition("Run", "Idle").when("Speed", M::less, d.walk_above);
    a.add_transition("Run", "Walk").when("Speed", M::less, d.run_from);
    a.rebuild();
}

}  // namespace qs
