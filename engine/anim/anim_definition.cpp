/*
 * Declares how the records of an animation state machine are read and written, each through its
 * own fields(), and lets code chain calls to add events, conditions and exit times. The records
 * only hold data: Animator looks up the names in them and runs the machine.
 */
#include "engine/anim/anim_definition.h"

namespace qs {

void AnimParameter::fields(Fields& f) {
    QS_SETTING(f, name);
    // The words stand in the order of AnimParameterKind, so a new kind needs its word at the same
    // position.
    QS_ENUM(f, kind, {"bool", "float", "int", "trigger"});
    // Reading sees the kind first, so "value" is taken as the type that kind needs.
    switch (kind) {
        case AnimParameterKind::number: f.setting("value", number); break;
        case AnimParameterKind::integer: f.setting("value", integer); break;
        case AnimParameterKind::boolean:
        case AnimParameterKind::trigger: f.setting("value", flag); break;
    }
}

void AnimEvent::fields(Fields& f) {
    QS_SETTING(f, time, .min = 0, .max = 1);
    QS_SETTING(f, method);
}

void AnimState::fields(Fields& f) {
    QS_SETTING(f, name);
    QS_SETTING(f, clip);
    QS_SETTING(f, length, .min = 0, .unit = "s");
    QS_SETTING(f, loop);
    QS_SETTING(f, speed, .min = 0);
    QS_SETTING(f, events);
}

AnimState& AnimState::event(float t, std::string method) {
    // Events may be added in any order of time: Animator::rebuild sorts an index of them.
    events.push_back({t, std::move(method)});
    return *this;
}

void AnimCondition::fields(Fields& f) {
    QS_SETTING(f, parameter);
    QS_ENUM(f, mode, {"true", "false", "greater", "less", "equals", "not_equals", "trigger"});
    QS_SETTING(f, threshold);
}

void AnimTransition::fields(Fields& f) {
    QS_SETTING(f, from);
    QS_SETTING(f, to);
    QS_SETTING(f, conditions);
    QS_SETTING(f, has_exit_time);
    QS_SETTING(f, exit_time, .min = 0);
    QS_SETTING(f, can_transition_to_self);
}

AnimTransition& AnimTransition::when(std::string parameter, AnimConditionMode mode, float threshold) {
    conditions.push_back({std::move(parameter), mode, threshold});
    return *this;
}

AnimTransition& AnimTransition::after_exit_time(float normalised) {
    has_exit_time = true;
    exit_time = normalised;
    return *this;
}

}  // namespace qs
