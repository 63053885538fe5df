/*
 * Ties a component's enabled state, routines and delayed calls to its object and world. The world
 * runs the routines and invokes, while named_routines_ remembers which ids were started by name.
 * To resolve a name, a Messages is built for it and messages() fills in a callable or a routine
 * factory.
 */
#include "engine/core/component.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/world.h"

namespace qs {

World& Component::world() const { return object_->world(); }

bool Component::active_and_enabled() const {
    return enabled_ && !state_.destroying && object_ && object_->active_in_hierarchy();
}

void Component::set_enabled(bool enabled) {
    if (enabled_ == enabled) return;
    // The flag changes even when no callback is due; enable_delivered keeps on_enable() and
    // on_disable() paired.
    enabled_ = enabled;
    if (!object_ || !object_->active_in_hierarchy() || !state_.created || state_.destroying) return;
    if (enabled && !state_.enable_delivered) {
        // Set before the callback, so a set_enabled(false) made inside on_enable() still gets its
        // on_disable().
        state_.enable_delivered = true;
        on_enable();
        world().queue_start(*this);
    } else if (!enabled && state_.enable_delivered) {
        state_.enable_delivered = false;
        on_disable();
    }
}

RoutineId Component::start_routine(Routine r) {
    if (!r.valid()) return {};
    if (!object_ || !object_->active_in_hierarchy() || state_.destroying) {
        Log::warning(std::string("Routine could not be started on '") + (object_ ? object_->name() : "?") +
                     "': the object is not active");
        return {};
    }
    return world().routines().start(std::move(r), object_->handle(), handle());
}

RoutineId Component::start_routine(std::string_view name) {
    Messages m(name);
    messages(m);
    if (!m.found() || !m.routine_factory()) {
        Log::warning(std::string("No routine '") + std::string(name) + "' on " + type_name());
        return {};
    }
    if (!object_ || !object_->active_in_hierarchy()) {
        Log::warning(std::string("Routine '") + std::string(name) + "' could not be started on '" +
                     (object_ ? object_->name() : std::string("?")) + "': the object is not active");
        return {};
    }
    RoutineId id = start_routine(m.routine_factory()());
    if (id) {
        // Drops ids whose routines have ended, or the list would grow with every start by name.
        std::erase_if(named_routines_, [&](const auto& p) { return !world().routines().running(p.second); });
        named_routines_.emplace_back(std::string(name), id);
    }
    return id;
}

void Component::stop_routine(RoutineId id) {
    if (object_) world().routines().stop(id);
}

void Component::stop_routine(std::string_view name) {
    if (!object_) return;
    // One name can be listed several times, once per start, and all of them are stopped.
    for (auto& [n, id] : named_routines_)
        if (n == name) world().routines().stop(id);
    std::erase_if(named_routines_, [&](const auto& p) { return p.first == name; });
}

void Component::stop_all_routines() {
    if (!object_) return;
    // Goes by the component's handle, so routines started without a name are covered too.
    world().routines().stop_component(handle());
    named_routines_.clear();
}

void Component::invoke(std::string_view method, float delay) {
    if (object_) world().schedule_invoke(*this, method, delay);
}

void Component::cancel_invoke(std::string_view method) {
    if (object_) world().cancel_invokes(*this, method);
}

void Component::cancel_invoke() {
    if (object_) world().cancel_invokes(*this, {});
}

bool Component::call(std::string_view method, const MessageArg& arg) {
    Messages m(method);
    messages(m);
    if (m.found() && m.callable()) {
        m.call(arg);
        return true;
    }
    // A callable wins over a routine of the same name. The routine gets no arg, and true means the
    // name was found, not that the routine started.
    if (m.found() && m.routine_factory()) {
        start_routine(method);
        return true;
    }
    Log::warning(std::string("No method '") + std::string(method) + "' on " + type_name());
    return false;
}

}  // namespace qs
