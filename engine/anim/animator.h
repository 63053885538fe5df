#pragma once
// Animator: an animation state machine driven by named parameters.
//
// The machine is data (see anim_definition.h): parameters, states that time a clip,
// and transitions guarded by conditions on the parameters. Each frame, in update, it
// advances the current state's playhead by scaled time, fires the clip's events whose
// times the playhead passed (once per cycle, also when one frame spans several loop
// boundaries), then takes at most one transition: any-state transitions first, then
// the current state's, each in list order. A transition that fires clears the
// triggers its conditions test, and the new state starts at normalised time 0.
//
// Events call a method by name on every component of the animator's own object that
// offers it; an event nobody answers is warned about once.
//
// A disabled animator holds its state and time; parameters can still be set.

#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/anim_definition.h"
#include "engine/core/component.h"

namespace qs {

class Animator : public Component {
    QS_COMPONENT(Animator)
public:
    std::vector<AnimParameter> parameters;
    std::vector<AnimState> states;
    std::vector<AnimTransition> transitions;
    std::string default_state;  ///< Empty: the first state.
    float speed = 1;            ///< Playback rate of the whole machine. [Limit: >= 0]

    void fields(Fields& f) override;
    void messages(Messages& m) override;
    void awake() override;
    void update() override;

    // ---- building in code (data files fill the lists directly)
    AnimParameter& add_parameter(std::string name, AnimParameterKind kind);
    AnimState& add_state(std::string name, std::string clip, float length, bool loop = true, float state_speed = 1);
    AnimTransition& add_transition(std::string from, std::string to);
    // Resolves names after the lists were edited; the current state is kept by name.
    // Adding through the calls above needs no rebuild.
    void rebuild();
    // What is wrong with the definition (unknown states or parameters, bad lengths,
    // transitions that can never fire), one line each; empty when it is sound.
    std::vector<std::string> problems() const;
    void check(std::vector<std::string>& out) const override {
        for (auto& p : problems()) out.push_back("Animator: " + p);
    }

    // ---- parameters. Unknown names, or a kind that does not match, are warned
    // about once per name and otherwise ignored (getters return 0 / false).
    void set_bool(std::string_view name, bool value);
    bool get_bool(std::string_view name) const;
    void set_float(std::string_view name, float value);
    float get_float(std::string_view name) const;
    void set_integer(std::string_view name, int value);
    int get_integer(std::string_view name) const;
    void set_trigger(std::string_view name);
    void reset_trigger(std::string_view name);
    bool get_trigger(std::string_view name) const;
    bool has_parameter(std::string_view name) const { return find_parameter(name) >= 0; }

    // ---- playback
    const std::string& current_state() const;  ///< Empty while there is no state.
    const std::string& current_clip() const;
    bool is_in_state(std::string_view name) const { return current_ >= 0 && current_state() == name; }
    // Whole cycles played plus the fraction of the current one (1.5 = halfway through the
    // second loop). Non-looping states keep counting past 1 while they hold their end.
    float normalized_time() const { return static_cast<float>(time_); }
    float cycle_fraction() const;
    // Jumps to a state, no transition; false for an unknown state.
    bool play(std::string_view state, float normalized_time = 0);
    // What update does with the frame's scaled time; tools and benchmarks drive it directly.
    void advance(double seconds);

private:
    struct CompiledCondition {
        int parameter;
        AnimConditionMode mode;
        float threshold;
    };
    struct CompiledTransition {
        int from;  ///< -1: any state
        int to;
        bool has_exit_time;
        float exit_time;
        bool to_self;
        std::size_t first_condition, condition_count;
    };

    int find_parameter(std::string_view name) const;
    int find_state(std::string_view name) const;
    AnimParameter* parameter_for(std::string_view name, AnimParameterKind kind, const char* use) const;
    void ensure_built();
    void enter(int state);
    void fire_events(int state, double from, double to);
    void deliver(const AnimEvent& e);
    bool conditions_hold(const CompiledTransition& t) const;
    bool try_transitions();
    void warn_once(std::vector<std::string>& seen, std::string_view name, const std::string& text) const;

    int current_ = -1;
    double time_ = 0;             ///< Normalised, whole cycles included.
    unsigned entries_ = 0;        ///< Bumped on every state entry, so event handlers that jump are seen.
    std::string requested_state_; ///< "state" field: what a file or copy asked for.
    bool dirty_ = true;
    std::vector<CompiledTransition> compiled_;
    std::vector<CompiledCondition> conditions_;
    std::vector<std::vector<int>> event_order_;  ///< Per state, its events sorted by time.
    mutable std::vector<std::string> warned_parameters_;
    mutable std::vector<std::string> warned_events_;
};

}  // namespace qs
