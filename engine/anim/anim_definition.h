#pragma once
// The records an animation state machine is made of. They are plain data with their
// own field declarations, so a scene file can spell a whole controller out:
//
//   Animator {
//       parameters = [ { name = "Speed" kind = "float" }  { name = "IsDead" kind = "bool" } ]
//       states = [
//           { name = "Idle" clip = "idle" length = 2 }
//           { name = "Walk" clip = "walk" length = 0.8
//             events = [ { time = 0 method = "LeftFootStep" }  { time = 0.5 method = "RightFootStep" } ] }
//           { name = "Dead" clip = "death" length = 1.2 loop = false }
//       ]
//       transitions = [
//           { from = "Idle" to = "Walk" conditions = [ { parameter = "Speed" mode = "greater" threshold = 0.001 } ] }
//           { from = "*" to = "Dead" conditions = [ { parameter = "IsDead" mode = "true" } ] }
//       ]
//   }

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/fields.h"

namespace qs {

enum class AnimParameterKind { boolean, number, integer, trigger };

// A named input of the state machine. Only the value that matches the kind is used;
// the record holds the live value, so a scene dump shows what the machine sees.
struct AnimParameter {
    QS_RECORD(AnimParameter)
    std::string name;
    AnimParameterKind kind = AnimParameterKind::number;
    float number = 0;    ///< kind number
    int integer = 0;     ///< kind integer
    bool flag = false;   ///< kind boolean, and a set trigger

    void fields(Fields& f);
};

// A method called by name on the components of the animator's object when the clip's
// playhead passes time.
struct AnimEvent {
    QS_RECORD(AnimEvent)
    float time = 0;      ///< Normalised time in the clip. [Limit: 0..1]
    std::string method;

    void fields(Fields& f);
};

struct AnimState {
    QS_RECORD(AnimState)
    std::string name;
    std::string clip;          ///< What the renderer plays; the machine only times it.
    float length = 1;          ///< Clip length at speed 1. [Unit: s] [Limit: > 0]
    bool loop = true;
    float speed = 1;           ///< Playback rate. [Limit: >= 0]
    std::vector<AnimEvent> events;

    void fields(Fields& f);
    AnimState& event(float time, std::string method);
};

enum class AnimConditionMode { is_true, is_false, greater, less, equals, not_equals, trigger };

struct AnimCondition {
    QS_RECORD(AnimCondition)
    std::string parameter;
    AnimConditionMode mode = AnimConditionMode::is_true;
    float threshold = 0;  ///< For greater, less, equals, not_equals.

    void fields(Fields& f);
};

// "Any state" transitions name their source "*".
inline constexpr std::string_view kAnyState = "*";

struct AnimTransition {
    QS_RECORD(AnimTransition)
    std::string from;
    std::string to;
    std::vector<AnimCondition> conditions;
    bool has_exit_time = false;
    float exit_time = 1;            ///< Normalised time of the source state. [Limit: >= 0]
    bool can_transition_to_self = false;  ///< Any-state transitions only.

    void fields(Fields& f);
    AnimTransition& when(std::string parameter, AnimConditionMode mode, float threshold = 0);
    AnimTransition& after_exit_time(float normalised);
};

}  // namespace qs
