#pragma once
// Events of UI controls: listeners set in data (a target component and a method
// name, with an optional argument) and listeners added by code.

#include <functional>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/fields.h"

namespace qs {

// A listener set in data: { target = @Manager:GameManager, method = "ClickEvents", int = 2 }.
// The target is a component, or an object for { target = @Panel, method = "SetActive", bool = true }.
struct PersistentCall {
    QS_RECORD(PersistentCall)
    Ref<Object> target;
    std::string method;
    // At most one argument; which one is given decides what is passed.
    int int_arg = 0;
    float float_arg = 0;
    bool bool_arg = false;
    std::string string_arg;
    enum class Arg { none, integer, real, boolean, text } arg = Arg::none;

    void fields(Fields& f);
    MessageArg argument() const;

private:
    void check_wiring(Fields& f) const;
};

class UiEvent {
public:
    using Listener = std::function<void()>;

    std::vector<PersistentCall> persistent;

    int add_listener(Listener l);
    void remove_listener(int id);
    void remove_all_listeners() { listeners_.clear(); }
    std::size_t listener_count() const { return listeners_.size(); }
    void invoke() const;

private:
    std::vector<std::pair<int, Listener>> listeners_;
    int next_id_ = 1;
};

template <>
struct FieldTraits<UiEvent> {
    static constexpr FieldKind kind = FieldKind::list;
    static constexpr FieldKind element = FieldKind::record;
    static bool read(const Value& v, UiEvent& out, Fields& f) { return FieldTraits<std::vector<PersistentCall>>::read(v, out.persistent, f); }
    static void write(Value& v, UiEvent& in, Fields& f) { FieldTraits<std::vector<PersistentCall>>::write(v, in.persistent, f); }
};

}  // namespace qs
