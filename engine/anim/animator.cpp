/*
 * Runs an animation state machine: each update moves the playhead of the current state, calls the
 * methods of the events it passed, then takes at most one transition. Definitions refer to each
 * other by name; rebuild turns the names into indices, and dirty_ puts that work off until awake,
 * play or advance needs it. The playhead time_ is counted in clip lengths, so 2.25 is a quarter
 * into the third cycle. Event handlers may call play, so entries_ counts state entries and lets
 * the code that fired the event notice the jump and stop.
 */
#include "engine/anim/animator.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/registry.h"
#include "engine/core/world.h"

namespace qs {

namespace {

// A frame can span many cycles of a very short clip; past this many, older cycles'
// events are dropped rather than flooding the receivers.
constexpr long kMaxCyclesPerAdvance = 32;
// Keeps the division in advance away from zero: a state of length 0 at speed 1 runs at 1000 cycles
// a second.
constexpr float kMinLength = 1e-3f;

// current_state and current_clip return references, so their empty answer has to outlive the call.
const std::string kNoName;

// Parameters can be set before the animator sits on an object; name it only once it does.
std::string where(const Component& c) {
    bool placed = const_cast<Component&>(c).state().created;
    return std::string("Animator on '") + (placed ? c.object().name() : std::string("?")) + "': ";
}

const char* kind_name(AnimParameterKind k) {
    switch (k) {
        case AnimParameterKind::boolean: return "bool";
        case AnimParameterKind::number: return "float";
        case AnimParameterKind::integer: return "int";
        case AnimParameterKind::trigger: return "trigger";
    }
    return "?";
}

}  // namespace

void Animator::fields(Fields& f) {
    QS_SETTING(f, parameters);
    QS_SETTING(f, states);
    QS_SETTING(f, transitions);
    QS_SETTING(f, default_state);
    QS_SETTING(f, speed, .min = 0);
    // The state is saved by name, not index, so that it can still be found when the list of states
    // is read back in another order.
    if (f.writing()) requested_state_ = current_state();
    f.state("state", requested_state_);
    f.state("time", time_);
    // The compiled indices belong to the lists as they were before reading.
    if (f.reading()) dirty_ = true;
}

void Animator::messages(Messages& m) {
    m.method_with<std::string>("set_trigger", [this](std::string name) { set_trigger(name); })
        .method_with<std::string>("reset_trigger", [this](std::string name) { reset_trigger(name); });
}

// Picks the starting state in this order: the saved one, one already entered by play,
// default_state, then the first in the list. An unknown name is logged and the next choice is
// tried. With no states at all current_ stays -1.
void Animator::awake() {
    ensure_built();
    int requested = requested_state_.empty() ? -1 : find_state(requested_state_);
    if (requested >= 0) {
        // Set directly, because enter() would put the restored time_ back to 0.
        current_ = requested;  // a copy or a file carries on where it was
        return;
    }
    if (!requested_state_.empty())
        Log::warning(where(*this) + "no state '" + requested_state_ + "'");
    if (current_ >= 0) return;  // played from code before the object woke up
    int first = default_state.empty() ? (states.empty() ? -1 : 0) : find_state(default_state);
    if (first < 0 && !default_state.empty()) {
        Log::warning(where(*this) + "default state '" + default_state + "' does not exist");
        first = states.empty() ? -1 : 0;
    }
    if (first >= 0) enter(first);
}

void Animator::update() { advance(world().delta_time()); }

// ---- building

AnimParameter& Animator::add_parameter(std::string name, AnimParameterKind kind) {
    parameters.push_back({std::move(name), kind});
    dirty_ = true;
    // The reference points into the vector, so the next add_parameter may invalidate it.
    return parameters.back();
}

AnimState& Animator::add_state(std::string name, std::string clip, float length, bool loop, float state_speed) {
    AnimState s;
    s.name = std::move(name);
    s.clip = std::move(clip);
    s.length = length;
    s.loop = loop;
    s.speed = state_speed;
    states.push_back(std::move(s));
    dirty_ = true;
    // Valid until the list of states next grows. Add events through it before the machine next
    // runs, since rebuild indexes them only once per change.
    return states.back();
}

AnimTransition& Animator::add_transition(std::string from, std::string to) {
    AnimTransition t;
    t.from = std::move(from);
    t.to = std::move(to);
    transitions.push_back(std::move(t));
    dirty_ = true;
    // Finish the transition, for example with when(), before the next advance or play: rebuild
    // copies its conditions and exit time, and later edits through this reference do not set
    // dirty_.
    return transitions.back();
}

// The first match wins, so a second parameter of the same name is never reached. Returns -1 when
// there is none.
int Animator::find_parameter(std::string_view name) const {
    for (std::size_t i = 0; i < parameters.size(); ++i)
        if (parameters[i].name == name) return static_cast<int>(i);
    return -1;
}

int Animator::find_state(std::string_view name) const {
    for (std::size_t i = 0; i < states.size(); ++i)
        if (states[i].name == name) return static_cast<int>(i);
    return -1;
}

void Animator::ensure_built() {
    if (dirty_) rebuild();
}

void Animator::rebuild() {
    std::string keep = current_ >= 0 && current_ < static_cast<int>(states.size()) ? states[current_].name : std::string();
    dirty_ = false;
    compiled_.clear();
    conditions_.clear();
    // Edits made through the builder calls before awake are normal; lines about broken
    // definitions only make sense once the machine is about to run.
    const bool report = state().created;
    for (const AnimTransition& t : transitions) {
        CompiledTransition c{};
        // find_state also gives -1 for an unknown source, so -1 means "any state" only after the
        // check of t.from below has passed.
        c.from = t.from == kAnyState ? -1 : find_state(t.from);
        c.to = find_state(t.to);
        c.has_exit_time = t.has_exit_time;
        c.exit_time = t.exit_time;
        c.to_self = t.can_transition_to_self;
        c.first_condition = conditions_.size();
        // Without conditions or an exit time a transition would hold on every frame, so it is left
        // out like one with an unknown name.
        bool ok = c.to >= 0 && (c.from >= 0 || t.from == kAnyState) && (t.has_exit_time || !t.conditions.empty());
        for (const AnimCondition& cond : t.conditions) {
            int p = find_parameter(cond.parameter);
            if (p < 0) ok = false;
            conditions_.push_back({p, cond.mode, cond.threshold});
        }
        c.condition_count = conditions_.size() - c.first_condition;
        if (ok) {
            compiled_.push_back(c);
        } else {
            // Drops the conditions already added for a rejected transition, including those with
            // index -1. That way conditions_hold can index parameters without a check. If two
            // conditions were stored before and this transition added three, the list goes back to
            // two.
            conditions_.resize(c.first_condition);
            if (report)
                Log::warning(where(*this) + "transition " + t.from + " -> " + t.to +
                             " is ignored (see problems())");
        }
    }
    event_order_.assign(states.size(), {});
    for (std::size_t s = 0; s < states.size(); ++s) {
        auto& order = event_order_[s];
        for (std::size_t e = 0; e < states[s].events.size(); ++e) order.push_back(static_cast<int>(e));
        const auto& ev = states[s].events;
        // Sorts indices and leaves the events in their declared order. The sort is stable, so
        // events at the same time fire in that order: times 0.5, 0, 0.5 give 1, 0, 2.
        std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return ev[a].time < ev[b].time; });
    }
    // An index beyond the end of a shortened list becomes -1, and advance then enters state 0.
    // time_ is not touched, so the playhead carries on across a rebuild.
    current_ = keep.empty() ? (current_ < static_cast<int>(states.size()) ? current_ : -1) : find_state(keep);
}

std::vector<std::string> Animator::problems() const {
    std::vector<std::string> out;
    for (std::size_t i = 0; i < parameters.size(); ++i) {
        if (parameters[i].name.empty()) out.push_back("parameter " + std::to_string(i) + " has no name");
        // Compares each pair once, so a name used three times is reported three times.
        for (std::size_t j = 0; j < i; ++j)
            if (parameters[j].name == parameters[i].name) out.push_back("parameter '" + parameters[i].name + "' is declared twice");
    }
    for (std::size_t i = 0; i < states.size(); ++i) {
        const AnimState& s = states[i];
        if (s.name.empty()) out.push_back("state " + std::to_string(i) + " has no name");
        for (std::size_t j = 0; j < i; ++j)
            if (states[j].name == s.name) out.push_back("state '" + s.name + "' is declared twice");
        // Written as a negation so that a NaN length is reported too.
        if (!(s.length > 0)) out.push_back("state '" + s.name + "' has a length that is not above 0");
        if (s.speed < 0) out.push_back("state '" + s.name + "' has a negative speed");
        for (const AnimEvent& e : s.events) {
            if (e.time < 0 || e.time > 1) out.push_back("event '" + e.method + "' of state '" + s.name + "' is outside 0..1");
            if (e.method.empty()) out.push_back("an event of state '" + s.name + "' names no method");
        }
    }
    if (!default_state.empty() && find_state(default_state) < 0)
        out.push_back("default state '" + default_state + "' does not exist");
    for (const AnimTransition& t : transitions) {
        const std::string label = "transition " + t.from + " -> " + t.to;
        if (t.from != kAnyState && find_state(t.from) < 0) out.push_back(label + ": no state '" + t.from + "'");
        if (find_state(t.to) < 0) out.push_back(label + ": no state '" + t.to + "'");
        if (!t.has_exit_time && t.conditions.empty()) out.push_back(label + ": no conditions and no exit time, it never fires");
        for (const AnimCondition& c : t.conditions) {
            int p = find_parameter(c.parameter);
            if (p < 0) {
                out.push_back(label + ": no parameter '" + c.parameter + "'");
                continue;
            }
            AnimParameterKind k = parameters[p].kind;
            bool flag = k == AnimParameterKind::boolean || k == AnimParameterKind::trigger;
            bool compare = c.mode == AnimConditionMode::greater || c.mode == AnimConditionMode::less;
            // Only reported: rebuild keeps such a transition, and conditions_hold compares the
            // flag as 0 or 1.
            if (flag && compare)
                out.push_back(label + ": parameter '" + c.parameter + "' is a " + kind_name(k) + " and cannot be compared");
        }
    }
    return out;
}

// ---- parameters

void Animator::warn_once(std::vector<std::string>& seen, std::string_view name, const std::string& text) const {
    // Setters and getters may run every frame, so one bad name would otherwise fill the log. The
    // key is the name alone: a parameter reported as missing is not reported again for a wrong
    // kind.
    for (const auto& s : seen)
        if (s == name) return;
    seen.emplace_back(name);
    Log::warning(text);
}

AnimParameter* Animator::parameter_for(std::string_view name, AnimParameterKind kind, const char* use) const {
    int i = find_parameter(name);
    const AnimParameter* p = i >= 0 ? &parameters[i] : nullptr;
    if (!p) {
        warn_once(warned_parameters_, name,
                  where(*this) + "parameter '" + std::string(name) + "' does not exist");
        return nullptr;
    }
    // Kinds must match exactly: set_trigger on a bool parameter changes nothing, and get_float on
    // an int returns 0.
    if (p->kind != kind) {
        warn_once(warned_parameters_, name,
                  where(*this) + "parameter '" + std::string(name) + "' is a " + kind_name(p->kind) +
                      ", not used by " + use);
        return nullptr;
    }
    // The cast lets the const getters and the setters share this lookup; the getters only read
    // through the pointer.
    return const_cast<AnimParameter*>(p);
}

void Animator::set_bool(std::string_view name, bool value) {
    if (AnimParameter* p = parameter_for(name, AnimParameterKind::boolean, "set_bool")) p->flag = value;
}
bool Animator::get_bool(std::string_view name) const {
    const AnimParameter* p = parameter_for(name, AnimParameterKind::boolean, "get_bool");
    return p && p->flag;
}
void Animator::set_float(std::string_view name, float value) {
    if (AnimParameter* p = parameter_for(name, AnimParameterKind::number, "set_float")) p->number = value;
}
float Animator::get_float(std::string_view name) const {
    const AnimParameter* p = parameter_for(name, AnimParameterKind::number, "get_float");
    return p ? p->number : 0.0f;
}
void Animator::set_integer(std::string_view name, int value) {
    if (AnimParameter* p = parameter_for(name, AnimParameterKind::integer, "set_integer")) p->integer = value;
}
int Animator::get_integer(std::string_view name) const {
    const AnimParameter* p = parameter_for(name, AnimParameterKind::integer, "get_integer");
    return p ? p->integer : 0;
}
void Animator::set_trigger(std::string_view name) {
    // The flag stays set until a transition that tests it is taken or reset_trigger clears it.
    // Setting it twice before then counts once.
    if (AnimParameter* p = parameter_for(name, AnimParameterKind::trigger, "set_trigger")) p->flag = true;
}
void Animator::reset_trigger(std::string_view name) {
    if (AnimParameter* p = parameter_for(name, AnimParameterKind::trigger, "reset_trigger")) p->flag = false;
}
bool Animator::get_trigger(std::string_view name) const {
    const AnimParameter* p = parameter_for(name, AnimParameterKind::trigger, "get_trigger");
    return p && p->flag;
}

// ---- playback

const std::string& Animator::current_state() const {
    // The range is checked because states can be edited after current_ was set and before the next
    // rebuild.
    return current_ >= 0 && current_ < static_cast<int>(states.size()) ? states[current_].name : kNoName;
}

const std::string& Animator::current_clip() const {
    return current_ >= 0 && current_ < static_cast<int>(states.size()) ? states[current_].clip : kNoName;
}

float Animator::cycle_fraction() const {
    if (current_ < 0 || current_ >= static_cast<int>(states.size())) return 0;
    // A one-shot's time_ runs on past 1, so it is held at the end here: 2.25 gives 1, where a
    // looping state gives 0.25.
    if (!states[current_].loop) return static_cast<float>(std::min(time_, 1.0));
    return static_cast<float>(time_ - std::floor(time_));
}

// Restarts the state even if it is already the current one. normalized may exceed 1: 1.5 in a
// looping state is halfway through its second cycle. Events before the starting point in that
// cycle are not fired.
bool Animator::play(std::string_view name, float normalized) {
    ensure_built();
    int s = find_state(name);
    if (s < 0) {
        Log::warning(where(*this) + "no state '" + std::string(name) + "' to play");
        return false;
    }
    enter(s);
    // Must follow enter(), which resets time_.
    time_ = normalized < 0 ? 0 : normalized;
    return true;
}

void Animator::enter(int s) {
    current_ = s;
    time_ = 0;
    // Counted even when a state enters itself, which comparing current_ before and after would
    // miss.
    ++entries_;
}

void Animator::advance(double seconds) {
    ensure_built();
    if (current_ < 0) {
        if (states.empty()) return;
        enter(0);
    }
    const AnimState& s = states[current_];
    const double length = std::max(s.length, kMinLength);
    // Cycles per second; negative speeds count as 0. With speed 1, state speed 2 and length 0.8
    // the rate is 2.5, so 0.1 s moves time_ by 0.25.
    const double rate = std::max(speed, 0.0f) * std::max(s.speed, 0.0f) / length;
    const double from = time_;
    time_ += seconds * rate;
    const unsigned entries = entries_;
    // Events go before transitions, so leaving the state this frame does not lose those the
    // playhead has just passed. A paused playhead fires none, but its transitions are still tried.
    if (time_ > from) fire_events(current_, from, time_);
    if (entries_ != entries) return;  // a handler jumped to another state
    try_transitions();
}

// Events fire where the playhead passed: [from, to). A looping clip repeats its events
// every cycle; a one-shot fires each once, those at its very end when it reaches 1.
void Animator::fire_events(int state, double from, double to) {
    const auto& order = event_order_[state];
    if (order.empty()) return;
    const AnimState& s = states[state];
    const unsigned entries = entries_;
    if (s.loop) {
        long first = static_cast<long>(std::floor(from));
        long last = static_cast<long>(std::floor(to));
        // Going from 0 to 100.5 starts at cycle 68 instead of 0, which keeps the newest events.
        if (last - first > kMaxCyclesPerAdvance) first = last - kMaxCyclesPerAdvance;
        for (long cycle = first; cycle <= last; ++cycle) {
            for (int i : order) {
                float t = std::clamp(s.events[i].time, 0.0f, 1.0f);
                if (t >= 1) t = 0;  // the end of one cycle is the start of the next
                double at = static_cast<double>(cycle) + t;
                // The half-open range gives an event on a frame boundary to one frame only: at 2.0
                // it is skipped by 1.9 to 2.0 and fired by 2.0 to 2.1.
                if (at >= from && at < to) {
                    deliver(s.events[i]);
                    // The remaining events belong to the state that was left.
                    if (entries_ != entries) return;
                }
            }
        }
        return;
    }
    for (int i : order) {
        float t = std::clamp(s.events[i].time, 0.0f, 1.0f);
        // The end needs its own test, since [from, to) leaves out 1 when the playhead lands
        // exactly on it. from < 1 keeps it from firing again as time_ runs on.
        bool passed = t < 1 ? (t >= from && t < to) : (from < 1 && to >= 1);
        if (passed) {
            deliver(s.events[i]);
            if (entries_ != entries) return;
        }
    }
}

void Animator::deliver(const AnimEvent& e) {
    if (e.method.empty()) return;
    bool answered = false;
    GameObject& o = object();
    // By index: a handler may add components to the object.
    for (std::size_t i = 0; i < o.components().size(); ++i) {
        Component* c = o.components()[i].get();
        if (c->state().destroying) continue;
        // The probe only asks whether the component has a method of this name, so that components
        // without it are passed over and an event nobody answers can be logged. Every component
        // that has it is called, not just the first.
        Messages probe(e.method);
        c->messages(probe);
        if (!probe.found()) continue;
        answered = true;
        c->call(e.method);
    }
    if (!answered)
        warn_once(warned_events_, e.method,
                  where(*this) + "event '" + e.method + "' has no receiver on the object");
}

// All conditions must hold; with none the answer is true, which is how a transition with only an
// exit time passes.
bool Animator::conditions_hold(const CompiledTransition& t) const {
    for (std::size_t i = t.first_condition; i < t.first_condition + t.condition_count; ++i) {
        const CompiledCondition& c = conditions_[i];
        const AnimParameter& p = parameters[c.parameter];
        const bool flag_kind = p.kind == AnimParameterKind::boolean || p.kind == AnimParameterKind::trigger;
        // Flags become 1 or 0 so that one set of comparisons serves every kind. It also means
        // is_true holds for any number other than 0.
        const float value = flag_kind ? (p.flag ? 1.0f : 0.0f)
                                      : (p.kind == AnimParameterKind::integer ? static_cast<float>(p.integer) : p.number);
        bool holds = false;
        switch (c.mode) {
            case AnimConditionMode::is_true:
            case AnimConditionMode::trigger: holds = value != 0; break;
            case AnimConditionMode::is_false: holds = value == 0; break;
            case AnimConditionMode::greater: holds = value > c.threshold; break;
            case AnimConditionMode::less: holds = value < c.threshold; break;
            case AnimConditionMode::equals:
                // Integers are compared as integers, with the threshold rounded: 2.6 matches 3. As
                // a float, 16777217 would become 16777216 and match the wrong threshold.
                holds = p.kind == AnimParameterKind::integer ? p.integer == static_cast<int>(std::lround(c.threshold))
                                                             : value == c.threshold;
                break;
            case AnimConditionMode::not_equals:
                holds = p.kind == AnimParameterKind::integer ? p.integer != static_cast<int>(std::lround(c.threshold))
                                                             : value != c.threshold;
                break;
        }
        if (!holds) return false;
    }
    return true;
}

bool Animator::try_transitions() {
    for (int pass = 0; pass < 2; ++pass) {
        for (const CompiledTransition& t : compiled_) {
            // The first pass takes only any-state transitions, which therefore win over the
            // current state's own. Within a pass the declared order decides.
            if (pass == 0 ? t.from != -1 : t.from != current_) continue;
            // Otherwise a bool that stays true would enter the same state again every frame and
            // hold its playhead at the start.
            if (t.from == -1 && t.to == current_ && !t.to_self) continue;
            // Frame times rarely sum to the exit time exactly; an ulp short still counts.
            if (t.has_exit_time && time_ + 1e-6 < t.exit_time) continue;
            if (!conditions_hold(t)) continue;
            // Triggers are used up only once the whole transition holds, so one that is set early
            // waits for the other conditions. Triggers this transition does not test stay set.
            for (std::size_t i = t.first_condition; i < t.first_condition + t.condition_count; ++i) {
                AnimParameter& p = parameters[conditions_[i].parameter];
                if (p.kind == AnimParameterKind::trigger) p.flag = false;
            }
            enter(t.to);
            return true;
        }
    }
    return false;
}

QS_REGISTER_COMPONENT(Animator)

}  // namespace qs
