#pragma once
// A ready-made controller for a walking character: Idle, Walk, Run and Dead, driven by
// the float "Speed" (0..1, the length of the movement input) and the bool "IsDead".
// "Vertical" and "Horizontal" are declared too, for blend trees the renderer may use.

#include <string>

namespace qs {

class Animator;

struct CharacterControllerDef {
    std::string idle_clip = "Idle";
    std::string walk_clip = "Walk";
    std::string run_clip = "Run";
    std::string dead_clip = "Dead";
    float idle_length = 2.0f;  ///< [Unit: s]
    float walk_length = 1.0f;  ///< [Unit: s]
    float run_length = 0.7f;   ///< [Unit: s]
    float dead_length = 1.5f;  ///< [Unit: s]
    float walk_above = 0.001f; ///< Speed above which the character walks. [Limit: 0..1]
    float run_from = 0.9f;     ///< Speed from which it runs. [Limit: > walk_above]
    // LeftFootStep at 0 and RightFootStep at 0.5 of the walk and run cycles.
    bool footstep_events = true;
};

// Replaces the animator's parameters, states and transitions.
void build_character_controller(Animator& animator, const CharacterControllerDef& def = {});

}  // namespace qs
