#pragma once
// Components: everything attached to a scene object. A component's lifecycle:
//
//   created (awake)  once, when its object is first active in the hierarchy
//   on_enable        after awake if enabled, and each time it becomes enabled and active
//   start            once, before its first update, in the next update phase
//   update / late_update / fixed_update   while enabled and active
//   on_disable       when it or its object stops being active, and before destruction
//   on_destroy       at the end of the frame in which destruction was asked
//
// Each component class says which phases it takes part in by overriding them; the
// world only calls what is overridden (see ComponentTraits).

#include <functional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/core/fields.h"
#include "engine/core/handle.h"
#include "engine/core/routine.h"
#include "engine/core/routine_scheduler.h"

namespace qs {

class GameObject;
class World;
class Collider;
class Needs;

// The argument a button or event listener passes to a method called by name.
using MessageArg = std::variant<std::monostate, int, float, bool, std::string>;

// What a component offers by name: methods (for listeners set in data and delayed
// calls) and routines (for routines started by name).
class Messages {
public:
    explicit Messages(std::string_view wanted) : wanted_(wanted) {}

    Messages& method(std::string_view name, std::function<void()> fn) {
        if (!found_ && name == wanted_) {
            found_ = true;
            // Kept as given: wrapped to take an argument it would no longer fit in the
            // function's own storage, and an animation event calls one every few frames.
            plain_ = std::move(fn);
        }
        return *this;
    }
    template <class A>
    Messages& method_with(std::string_view name, std::function<void(A)> fn) {
        if (!found_ && name == wanted_) {
            found_ = true;
            call_ = [fn = std::move(fn)](const MessageArg& arg) {
                if (const A* a = std::get_if<A>(&arg)) fn(*a);
                else fn(A{});
            };
        }
        return *this;
    }
    Messages& routine(std::string_view name, std::function<Routine()> fn) {
        if (!found_ && name == wanted_) {
            found_ = true;
            routine_ = std::move(fn);
        }
        return *this;
    }

    bool found() const { return found_; }
    // Whether the method found is one to call (not a routine to start).
    bool callable() const { return plain_ || call_; }
    void call(const MessageArg& arg) const {
        if (plain_) plain_();
        else if (call_) call_(arg);
    }
    const std::function<Routine()>& routine_factory() const { return routine_; }

private:
    std::string_view wanted_;
    bool found_ = false;
    std::function<void()> plain_;
    std::function<void(const MessageArg&)> call_;
    std::function<Routine()> routine_;
};

// Which phases a component class takes part in, worked out from its overrides.
struct PhaseMask {
    bool update = false;
    bool late_update = false;
    bool fixed_update = false;
};

class Component : public Object {
public:
    ~Component() override = default;

    GameObject& object() const { return *object_; }
    World& world() const;

    virtual const char* type_name() const = 0;
    virtual void fields(Fields&) {}
    virtual void messages(Messages&) {}
    // Authoring errors a level designer must fix (the validator reports them with the
    // place the component was declared); empty when the component is sound.
    virtual void check(std::vector<std::string>& /*problems*/) const {}
    // What it needs beside it on its object (see needs.h); data without it is refused.
    virtual void needs(Needs&) const {}
    // "file:line" where the component was declared in data; empty for components made by code.
    const std::string& origin() const { return origin_; }
    void set_origin(std::string origin) { origin_ = std::move(origin); }

    // Lifecycle; see the top of this file.
    virtual void awake() {}
    virtual void on_enable() {}
    virtual void start() {}
    virtual void update() {}
    virtual void late_update() {}
    virtual void fixed_update() {}
    virtual void on_disable() {}
    virtual void on_destroy() {}
    virtual void on_application_quit() {}
    // The program's window (or the phone's app) gained or lost the player's attention.
    virtual void on_application_focus(bool /*focused*/) {}

    // Physics callbacks; the argument is the other collider.
    virtual void on_trigger_enter(Collider&) {}
    virtual void on_trigger_stay(Collider&) {}
    virtual void on_trigger_exit(Collider&) {}
    virtual void on_collision_enter(Collider&) {}
    virtual void on_collision_stay(Collider&) {}
    virtual void on_collision_exit(Collider&) {}

    bool enabled() const { return enabled_; }
    void set_enabled(bool enabled);
    // Enabled, on an object active in the hierarchy, and not being destroyed.
    bool active_and_enabled() const;

    // Timed routines (see routine.h). Starting one on an inactive object starts
    // nothing and logs a warning.
    RoutineId start_routine(Routine r);
    RoutineId start_routine(std::string_view name);
    void stop_routine(RoutineId id);
    void stop_routine(std::string_view name);
    void stop_all_routines();

    // Calls the named method after delay scaled seconds, unless the object was destroyed.
    void invoke(std::string_view method, float delay);
    void cancel_invoke(std::string_view method);
    void cancel_invoke();
    // Calls a method by name now; false (and a warning) when there is none.
    bool call(std::string_view method, const MessageArg& arg = {});

    const PhaseMask& phases() const { return phases_; }

    // Lifecycle bookkeeping, driven by the world.
    struct State {
        bool created = false;
        bool enable_delivered = false;
        bool started = false;
        bool start_queued = false;
        bool destroying = false;
    };
    State& state() { return state_; }

private:
    friend class GameObject;
    friend class World;
    GameObject* object_ = nullptr;
    bool enabled_ = true;
    PhaseMask phases_;
    State state_;
    std::string origin_;
    std::vector<std::pair<std::string, RoutineId>> named_routines_;
};

template <class T>
PhaseMask phase_mask_of() {
    PhaseMask m;
    m.update = !std::is_same_v<decltype(&T::update), void (Component::*)()>;
    m.late_update = !std::is_same_v<decltype(&T::late_update), void (Component::*)()>;
    m.fixed_update = !std::is_same_v<decltype(&T::fixed_update), void (Component::*)()>;
    return m;
}

// Declares a component's type name, used in data files, dumps and messages.
#define QS_COMPONENT(Type)                                        \
public:                                                           \
    static constexpr const char* static_type_name = #Type;        \
    const char* type_name() const override { return static_type_name; } \
                                                                  \
private:

}  // namespace qs
