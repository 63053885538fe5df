#pragma once
// Fields: a component names each of its fields once, and the same declaration
// serves loading from data, copying templates (with references remapped) and the
// scene dump.
//
//   void fields(Fields& f) override {
//       QS_SETTING(f, Lamp);
//       QS_SETTING(f, Period, .min = 0, .unit = "s");
//       QS_ENUM(f, mode, {"once", "loop"});
//       QS_STATE(f, ringing);
//   }
//
// A setting is what a designer writes in a scene, template or level; its range is
// enforced there. State is what the component keeps for itself: dumps show it and
// copies carry it, but a data file that sets it is refused. Reading takes values out
// of a record and reports wrong types where they stood; writing puts the members into
// a record. Describing lists each field with its kind, range, unit and whether it is
// a setting or state (schema_of), for tools and for data whose syntax alone does not say
// what a word stands for. Types plug in through FieldTraits<T>, which also names the
// kind a designer writes (FieldTraits<T>::kind).

#include <cmath>
#include <initializer_list>
#include <limits>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/core/value.h"

namespace qs {

class Object;
class World;
class GameObject;

// Resolves references when reading and names them when writing; collects errors.
class FieldContext {
public:
    virtual ~FieldContext() = default;
    // The object a reference value points to, or nullptr (after reporting why).
    virtual Object* resolve(const Value& ref) = 0;
    // Fills out with a reference to target (a path for files and dumps, an id for copies).
    virtual void write_ref(Value& out, const Object* target) = 0;
    virtual void error(int line, const std::string& message) = 0;
    // Something that loads but a designer should see (a setting away from the game's
    // rules); logged as a warning unless the context keeps it with its place.
    virtual void note(int line, const std::string& message);
    // The world being loaded into, for fields that load templates; may be null.
    World* world = nullptr;
    // True when the values come from a file a person wrote (scenes, templates, levels,
    // instance overrides): state is refused and settings are held to their range.
    // False for copies, which carry every field as it stands.
    bool from_data = false;
};

// No number a designer writes goes past a million either way unless its field's range
// says so: beyond that a float position has lost its centimetres, a count its sense,
// and a product of two such numbers the range of an int.
inline constexpr double kMostDataMagnitude = 1e6;

// How a designer setting may be set: its range and unit, enforced when data is read.
struct FieldSpec {
    double min = -kMostDataMagnitude;  ///< smallest value allowed
    double max = kMostDataMagnitude;   ///< largest value allowed
    const char* unit = nullptr;        ///< "s", "m", "m/s", ... for messages
    // The game's rules give the default: data that sets another value is used, and the
    // loader notes it (level-check reports it), so that a level tested with the rules'
    // number never silently plays with another.
    bool fixed = false;
};

// What a field holds, as a designer writes it.
enum class FieldKind {
    boolean,
    integer,
    number,
    text,          ///< quoted text, or a name the field looks up (a sound, a sprite, a curve)
    vector,        ///< a tuple of numbers
    color,         ///< a tuple of numbers or "#rrggbb"
    reference,     ///< another object or component
    template_file, ///< a template by file
    enumeration,   ///< one of the field's constant names
    list,          ///< items of the element kind
    record,        ///< a record { ... } with fields of its own
};
const char* field_kind_name(FieldKind kind);

// One field as its declaration describes it.
struct FieldInfo {
    std::string name;
    FieldKind kind = FieldKind::text;
    FieldKind element = FieldKind::text;  ///< the items' kind, for lists
    const char* target = nullptr;         ///< the type a reference or record names, where known
    FieldSpec spec;                       ///< range and unit (settings only)
    bool state = false;                   ///< kept by the component, never set in data
    std::vector<std::string> options;     ///< an enumeration's constant names
    Value initial;                        ///< the value of the object described
};

class Fields {
public:
    enum class Mode { read, write, describe };

    // owner names the component or record type in messages ("'ringing' is state of SirenLamp").
    Fields(Mode mode, Value& record, FieldContext& ctx, const char* owner = "")
        : mode_(mode), record_(&record), ctx_(&ctx), owner_(owner ? owner : "") {}
    // Describing: each field declared is appended to schema, with the member's value;
    // nothing is read or written. scratch stands for the record and stays empty.
    Fields(std::vector<FieldInfo>& schema, Value& scratch, FieldContext& ctx, const char* owner = "")
        : mode_(Mode::describe), record_(&scratch), ctx_(&ctx), owner_(owner ? owner : ""), schema_(&schema) {}

    bool reading() const { return mode_ == Mode::read; }
    // Whether the record being read gives this field.
    bool has(std::string_view name) const { return record_->find(name) != nullptr; }
    // What the record being read gives for this field (for checks that name its line).
    const Value* given(std::string_view name) const { return record_->find(name); }
    bool writing() const { return mode_ == Mode::write; }
    bool describing() const { return mode_ == Mode::describe; }
    FieldContext& context() const { return *ctx_; }
    const char* owner() const { return owner_; }

    // A value a designer sets in data (QS_SETTING), and a value the component keeps for
    // itself, shown in dumps and carried by copies (QS_STATE). The macros take the name
    // from the member; these spelled-out forms are for the few data names that differ
    // from their member (a trailing underscore, a word the language reserves).
    template <class T>
    Fields& setting(std::string_view name, T& member, const FieldSpec& spec = {});
    template <class T>
    Fields& state(std::string_view name, T& member);

    // A setting that holds an enumeration, named in data by its constant names (QS_ENUM).
    template <class E>
    Fields& enumeration(std::string_view name, E& member, std::initializer_list<const char*> names);

    void error(const Value& at, const std::string& message) { ctx_->error(at.line, message); }

private:
    template <class T>
    Fields& field(std::string_view name, T& member);
    // The field's value in the record being read, marked as used; null when absent.
    const Value* take(std::string_view name) const;
    // False (after reporting) when a value from data breaks the setting's range or
    // is not a finite number.
    bool in_range(std::string_view name, const Value& v, const FieldSpec& spec);
    void note_off_rule(std::string_view name, const Value& v, double rule);
    template <class T>
    void describe(std::string_view name, T& member, const FieldSpec& spec, bool state);

    Mode mode_;
    Value* record_;
    FieldContext* ctx_;
    const char* owner_;
    std::vector<FieldInfo>* schema_ = nullptr;
};

template <class T, class = void>
struct FieldTraits;  // read(const Value&, T&, Fields&) -> bool, write(Value&, const T&, Fields&)

// A type's name in messages, where it declares one (QS_COMPONENT, QS_RECORD), else fallback.
template <class T>
constexpr const char* static_name_or(const char* fallback) {
    if constexpr (requires { T::static_type_name; }) return T::static_type_name;
    else return fallback;
}

// Types that declare their own fields (plain records such as a sound entry).
template <class T>
struct FieldTraits<T, std::void_t<decltype(std::declval<T&>().fields(std::declval<Fields&>()))>> {
    static constexpr FieldKind kind = FieldKind::record;
    static const char* target() { return static_name_or<T>("a record"); }
    static bool read(const Value& v, T& out, Fields& parent);
    static void write(Value& v, T& in, Fields& parent);
};

bool read_number(const Value& v, double& out, Fields& f, const char* want);
void report_too_large(const Value& v, Fields& f);

// Whether d converts to T without leaving T's range (a conversion that would is undefined).
template <class T>
constexpr bool fits(double d) {
    if constexpr (std::is_integral_v<T>) {
        // 2^bits of T's positive range, exact as a double where max() itself is not.
        constexpr double past_max = (static_cast<double>(std::numeric_limits<T>::max() / 2) + 1) * 2;
        return d >= static_cast<double>(std::numeric_limits<T>::lowest()) && d < past_max;
    } else {
        // Infinities and NaN carry over; only a finite number past T's largest does not.
        return !(std::isfinite(d) && std::fabs(d) > static_cast<double>(std::numeric_limits<T>::max()));
    }
}

template <class T>
struct FieldTraits<T, std::enable_if_t<std::is_arithmetic_v<T> && !std::is_same_v<T, bool>>> {
    static constexpr FieldKind kind = std::is_integral_v<T> ? FieldKind::integer : FieldKind::number;
    static bool read(const Value& v, T& out, Fields& f) {
        double d;
        if (!read_number(v, d, f, std::is_integral_v<T> ? "an integer" : "a number")) return false;
        if (std::is_integral_v<T> && !v.integral) {
            f.error(v, "expected an integer, found a number with a fraction");
            return false;
        }
        if (!fits<T>(d)) {
            report_too_large(v, f);
            return false;
        }
        out = static_cast<T>(d);
        return true;
    }
    static void write(Value& v, const T& in, Fields&) { v = Value::make_number(static_cast<double>(in), std::is_integral_v<T>); }
};

template <>
struct FieldTraits<bool> {
    static constexpr FieldKind kind = FieldKind::boolean;
    static bool read(const Value& v, bool& out, Fields& f);
    static void write(Value& v, const bool& in, Fields&) { v = Value::make_bool(in); }
};

template <>
struct FieldTraits<std::string> {
    static constexpr FieldKind kind = FieldKind::text;
    static bool read(const Value& v, std::string& out, Fields& f);
    static void write(Value& v, const std::string& in, Fields&) { v = Value::make_string(in); }
};

template <>
struct FieldTraits<Vec3> {
    static constexpr FieldKind kind = FieldKind::vector;
    static bool read(const Value& v, Vec3& out, Fields& f);
    static void write(Value& v, const Vec3& in, Fields&);
};

template <>
struct FieldTraits<Color> {
    static constexpr FieldKind kind = FieldKind::color;
    static bool read(const Value& v, Color& out, Fields& f);
    static void write(Value& v, const Color& in, Fields&);
};

// References: the context resolves them; a target of the wrong type is an error.
Object* read_ref_target(const Value& v, Fields& f);
void report_ref_type(const Value& v, Fields& f, const char* want);


template <class T>
struct FieldTraits<Ref<T>> {
    static constexpr FieldKind kind = FieldKind::reference;
    static const char* target() { return static_name_or<T>(nullptr); }
    static bool read(const Value& v, Ref<T>& out, Fields& f) {
        if (v.kind == Value::Kind::null) {
            out = nullptr;
            return true;
        }
        Object* target = read_ref_target(v, f);
        if (!target) return false;
        T* typed = dynamic_cast<T*>(target);
        if (!typed) {
            report_ref_type(v, f, static_name_or<T>("object of the expected type"));
            return false;
        }
        out = typed;
        return true;
    }
    static void write(Value& v, const Ref<T>& in, Fields& f) { f.context().write_ref(v, in.get()); }
};

// A template by file, for fields that hold what to copy ("templates/guard.tpl").
struct Prefab {
    std::string path;
    Ref<GameObject> object;  ///< the loaded prototype, outside every scene
    explicit operator bool() const;
};

template <>
struct FieldTraits<Prefab> {
    static constexpr FieldKind kind = FieldKind::template_file;
    static bool read(const Value& v, Prefab& out, Fields& f);
    static void write(Value& v, const Prefab& in, Fields&) {
        v = in.path.empty() ? Value{} : Value::make_string(in.path);
    }
};

template <class T>
struct FieldTraits<std::vector<T>> {
    static constexpr FieldKind kind = FieldKind::list;
    static constexpr FieldKind element = FieldTraits<T>::kind;
    static const char* target() {
        if constexpr (requires { FieldTraits<T>::target(); }) return FieldTraits<T>::target();
        else return nullptr;
    }
    static bool read(const Value& v, std::vector<T>& out, Fields& f) {
        if (v.kind != Value::Kind::list) {
            f.error(v, std::string("expected a list, found ") + v.kind_name());
            return false;
        }
        std::vector<T> result(v.items.size());
        bool ok = true;
        for (std::size_t i = 0; i < v.items.size(); ++i) ok = FieldTraits<T>::read(v.items[i], result[i], f) && ok;
        if (ok) out = std::move(result);
        return ok;
    }
    static void write(Value& v, std::vector<T>& in, Fields& f) {
        v = Value::make_list();
        v.items.resize(in.size());
        for (std::size_t i = 0; i < in.size(); ++i) {
            if constexpr (std::is_same_v<T, bool>) {
                bool b = in[i];
                FieldTraits<bool>::write(v.items[i], b, f);
            } else {
                FieldTraits<T>::write(v.items[i], in[i], f);
            }
        }
    }
};

template <class T>
Fields& Fields::field(std::string_view name, T& member) {
    if (mode_ == Mode::read) {
        if (const Value* v = take(name)) FieldTraits<T>::read(*v, member, *this);
    } else {
        Value& slot = record_->set(name, Value{});
        FieldTraits<T>::write(slot, member, *this);
    }
    return *this;
}

template <class T>
void Fields::describe(std::string_view name, T& member, const FieldSpec& spec, bool state) {
    FieldInfo& info = schema_->emplace_back();
    info.name = name;
    info.kind = FieldTraits<T>::kind;
    if constexpr (requires { FieldTraits<T>::element; }) info.element = FieldTraits<T>::element;
    if constexpr (requires { FieldTraits<T>::target(); }) info.target = FieldTraits<T>::target();
    info.spec = spec;
    info.state = state;
    Fields w(Mode::write, info.initial, *ctx_, owner_);
    FieldTraits<T>::write(info.initial, member, w);
}

template <class T>
Fields& Fields::setting(std::string_view name, T& member, const FieldSpec& spec) {
    if (mode_ == Mode::describe) {
        describe(name, member, spec, false);
        return *this;
    }
    if (mode_ == Mode::read && ctx_->from_data) {
        const Value* v = record_->find(name);
        if (v && !in_range(name, *v, spec)) {
            v->used = true;
            return *this;
        }
        if constexpr (std::is_arithmetic_v<T>) {
            if (v && spec.fixed) {
                const T rule = member;
                field(name, member);
                if (member != rule) note_off_rule(name, *v, static_cast<double>(rule));
                return *this;
            }
        }
    }
    return field(name, member);
}

template <class T>
Fields& Fields::state(std::string_view name, T& member) {
    if (mode_ == Mode::describe) {
        describe(name, member, {}, true);
        return *this;
    }
    if (mode_ == Mode::read && ctx_->from_data) {
        if (const Value* v = take(name))
            error(*v, "'" + std::string(name) + "' is state of " + owner_ + " and cannot be set in data");
        return *this;
    }
    return field(name, member);
}

template <class E>
Fields& Fields::enumeration(std::string_view name, E& member, std::initializer_list<const char*> names) {
    if (mode_ == Mode::describe) {
        FieldInfo& info = schema_->emplace_back();
        info.name = name;
        info.kind = FieldKind::enumeration;
        info.options.assign(names.begin(), names.end());
        const auto i = static_cast<std::size_t>(member);
        info.initial = i < names.size() ? Value::make_string(names.begin()[i]) : Value::make_number(static_cast<double>(i), true);
        return *this;
    }
    if (mode_ == Mode::read) {
        const Value* v = take(name);
        if (!v) return *this;
        if (v->kind == Value::Kind::number && v->integral && v->number >= 0 && v->number < names.size()) {
            member = static_cast<E>(static_cast<int>(v->number));
            return *this;
        }
        if (v->kind == Value::Kind::string) {
            int i = 0;
            for (const char* n : names) {
                if (v->text == n) {
                    member = static_cast<E>(i);
                    return *this;
                }
                ++i;
            }
        }
        std::string options;
        for (const char* n : names) options += std::string(options.empty() ? "" : ", ") + n;
        error(*v, "expected one of " + options);
    } else {
        int i = static_cast<int>(member);
        Value& slot = record_->set(name, Value{});
        slot = i >= 0 && static_cast<std::size_t>(i) < names.size() ? Value::make_string(names.begin()[i])
                                                                     : Value::make_number(i, true);
    }
    return *this;
}

template <class T>
bool FieldTraits<T, std::void_t<decltype(std::declval<T&>().fields(std::declval<Fields&>()))>>::read(const Value& v, T& out,
                                                                                                     Fields& parent) {
    if (v.kind != Value::Kind::record) {
        parent.error(v, std::string("expected a record { ... }, found ") + v.kind_name());
        return false;
    }
    Fields sub(Fields::Mode::read, const_cast<Value&>(v), parent.context(), static_name_or<T>("a record"));
    out.fields(sub);
    bool ok = true;
    for (const auto& [k, item] : v.fields) {
        if (!item.used) {
            parent.error(item, "unknown field '" + k + "'");
            ok = false;
        }
    }
    return ok;
}

template <class T>
void FieldTraits<T, std::void_t<decltype(std::declval<T&>().fields(std::declval<Fields&>()))>>::write(Value& v, T& in,
                                                                                                      Fields& parent) {
    v = Value::make_record();
    Fields sub(Fields::Mode::write, v, parent.context(), static_name_or<T>("a record"));
    in.fields(sub);
}

// Writes references as empty references, so a described field's initial value shows
// that it holds one whatever it points to.
class DescribeContext : public FieldContext {
public:
    Object* resolve(const Value&) override { return nullptr; }
    void write_ref(Value& out, const Object*) override {
        out = Value{};
        out.kind = Value::Kind::ref;
    }
    void error(int, const std::string&) override {}
};

// Every field that object declares, in declaration order, with its value as it stands.
template <class T>
std::vector<FieldInfo> schema_of(T& object, const char* owner = "") {
    std::vector<FieldInfo> schema;
    Value scratch = Value::make_record();
    DescribeContext ctx;
    Fields f(schema, scratch, ctx, owner);
    object.fields(f);
    return schema;
}

// The first number of a field's value (itself, or inside its tuples and lists) that lies
// outside spec or is not finite; null when there is none.
const Value* outside_range(const Value& v, const FieldSpec& spec);

}  // namespace qs

// A field's name is its member's name, spelled once:
//   QS_SETTING(f, Period, .min = 0, .unit = "s");
//   QS_ENUM(f, mode, {"once", "loop", "ping_pong"});
//   QS_STATE(f, ringing);
#define QS_SETTING(f, member, ...) (f).setting(#member, member, ::qs::FieldSpec{__VA_ARGS__})
#define QS_ENUM(f, member, ...) (f).enumeration(#member, member, __VA_ARGS__)
#define QS_STATE(f, member) (f).state(#member, member)

// Names a plain record type (a sound entry, an animation state) in messages.
#define QS_RECORD(Type) static constexpr const char* static_type_name = #Type;
