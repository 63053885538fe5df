#include "engine/anim/anim_definition.h"

namespace qs {

void AnimParameter::fields(Fields& f) {
    f("name", name);
    f.enumeration("kind", kind, {"bool", "float", "int", "trigger"});
    // Reading sees the kind first, so "value" is taken as the type that kind needs.
    switch (kind) {
        case AnimParameterKind::number: f("value", number); break;
        case AnimParameterKind::integer: f("value", integer); break;
        case AnimParameterKind::boolean:
        case AnimParameterKind::trigger: f("value", flag); break;
    }
}

void AnimEvent::fields(Fields& f) {
    f("time", time);
    f("method", method);
}

void AnimState::fields(Fields& f) {
    f("name", name);
    f("clip", clip);
    f("length", length);
    f("loop", loop);
    f("speed", speed);
    f("events", events);
}

AnimState& AnimState::event(float t, std::string method) {
    events.push_back({t, std::move(method)});
    return *this;
}

void AnimCondition::fields(Fields& f) {
    f("parameter", parameter);
    f.enumeration("mode", mode, {"true", "false", "greater", "less", "equals", "not_equals", "trigger"});
    f("threshold", threshold);
}

void AnimTransition::fields(Fields& f) {
    f("from", from);
    f("to", to);
    f("conditions", conditions);
    f("has_exit_time", has_exit_time);
    f("exit_time", exit_time);
    f("can_transition_to_self", can_transition_to_self);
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
