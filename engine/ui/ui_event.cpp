/*
 * Reads the listeners that data attaches to a UI control, checks their wiring as they load and
 * calls them when the control fires. A PersistentCall holds a target, a method name and at most
 * one argument: reading settles the argument's kind, and argument() later passes on that one
 * value. UiEvent::invoke runs the data's listeners first, in list order, then those added by code.
 */
#include "engine/ui/ui_event.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"

namespace qs {

void PersistentCall::fields(Fields& f) {
    QS_SETTING(f, target);
    QS_SETTING(f, method);
    // The argument's kind is whichever key the data gives; only that one is written.
    if (f.reading()) {
        // The tests run in order, so data giving both int = 2 and bool = true passes the int and
        // leaves the bool unread.
        arg = f.has("int") ? Arg::integer
              : f.has("float") ? Arg::real
              : f.has("bool") ? Arg::boolean
              : f.has("string") ? Arg::text
                                : Arg::none;
    }
    if (arg == Arg::integer) f.setting("int", int_arg);
    if (arg == Arg::real) f.setting("float", float_arg);
    if (arg == Arg::boolean) f.setting("bool", bool_arg);
    if (arg == Arg::text) f.setting("string", string_arg);
    if (f.reading() && f.context().from_data) check_wiring(f);
}

void PersistentCall::check_wiring(Fields& f) const {
    // A button that does nothing when tapped is found here, by the validator, not by a player.
    const Value* at = f.given("method");
    // Errors point at the method's value in the data, or at the target's when no method was given.
    if (!at) at = f.given("target");
    if (!at) return;
    const Value* given_target = f.given("target");
    if (!given_target || given_target->kind == Value::Kind::null) {
        f.error(*at, "a listener needs a target");
        return;
    }
    Object* t = target.get();
    if (!t) return;  // the reference itself was reported
    if (auto* c = dynamic_cast<Component*>(t)) {
        Messages m(method);
        c->messages(m);
        if (!m.found()) f.error(*at, std::string("the listener's target ") + c->type_name() + " has no method '" + method + "'");
    } else if (dynamic_cast<GameObject*>(t) && method != "SetActive") {
        f.error(*at, "a listener on an object can only call SetActive, not '" + method + "'");
    }
}

MessageArg PersistentCall::argument() const {
    switch (arg) {
        case Arg::none: return {};
        case Arg::integer: return int_arg;
        case Arg::real: return float_arg;
        case Arg::boolean: return bool_arg;
        case Arg::text: return string_arg;
    }
    return {};
}

int UiEvent::add_listener(Listener l) {
    // Numbers are not handed out again after a removal, so an old id cannot remove a newer
    // listener.
    int id = next_id_++;
    listeners_.emplace_back(id, std::move(l));
    return id;
}

void UiEvent::remove_listener(int id) {
    std::erase_if(listeners_, [id](const auto& p) { return p.first == id; });
}

void UiEvent::invoke() const {
    // Listeners may change the list (a click that reloads the scene): call a copy.
    auto persistent_copy = persistent;
    for (const auto& call : persistent_copy) {
        Object* target = call.target.get();
        if (auto* c = dynamic_cast<Component*>(target)) {
            c->call(call.method, call.argument());
        } else if (auto* o = dynamic_cast<GameObject*>(target)) {
            // Takes bool_arg whatever arg says: a SetActive written without a bool passes false
            // and hides the object.
            if (call.method == "SetActive") o->set_active(call.bool_arg);
            else Log::warning("UI event: objects only take SetActive, not '" + call.method + "'");
        } else {
            Log::warning("UI event: listener target of '" + call.method + "' is gone");
        }
    }
    // Copied only now, so listeners added or removed by the calls above already count.
    auto copy = listeners_;
    for (const auto& [id, fn] : copy) fn();
}

}  // namespace qs
