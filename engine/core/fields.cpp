/*
 * Holds the untemplated half of field reading: range checks, conversion of parsed values to member
 * types, and the messages for what does not fit. For a setting from data, Fields::setting calls
 * in_range first and then take and the type's FieldTraits read. A reader that fails reports
 * through the Fields' context and leaves its output untouched, so the member keeps the value it
 * had.
 */
#include "engine/core/fields.h"

#include <cmath>
#include <cstdio>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scene_file.h"

namespace qs {

namespace {

// Six significant digits, for messages only: 1234567 comes out as 1.23457e+06.
std::string number_text(double d) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", d);
    return buf;
}

// "at least 0 s", "between 0 and 1", "at most 5 m/s": both ends where the field names
// both, else the end that was passed.
std::string range_text(const FieldSpec& spec, double found) {
    // A bound counts as named when it is tighter than the default million. With min = 0 and unit
    // "s", -2 gives "at least 0 s". With neither end named, lo and hi are both false and the full
    // default range is printed.
    bool lo = spec.min > -kMostDataMagnitude, hi = spec.max < kMostDataMagnitude;
    std::string unit = spec.unit && *spec.unit ? std::string(" ") + spec.unit : "";
    if (lo == hi) return "between " + number_text(spec.min) + " and " + number_text(spec.max) + unit;
    if (found < spec.min) return "at least " + number_text(spec.min) + unit;
    return "at most " + number_text(spec.max) + unit;
}

// The first number in v (itself, or inside its tuples and lists) that is not finite
// or lies outside the range.
const Value* out_of_range(const Value& v, const FieldSpec& spec, bool& not_finite) {
    // NaN compares false with both bounds, so finiteness needs its own test. Values that are not
    // numbers pass here; the type's reader reports a wrong kind.
    if (v.kind == Value::Kind::number) {
        not_finite = !std::isfinite(v.number);
        return not_finite || v.number < spec.min || v.number > spec.max ? &v : nullptr;
    }
    if (v.kind == Value::Kind::tuple || v.kind == Value::Kind::list)
        for (const Value& item : v.items)
            if (const Value* bad = out_of_range(item, spec, not_finite)) return bad;
    return nullptr;
}

}  // namespace

const char* field_kind_name(FieldKind kind) {
    switch (kind) {
        case FieldKind::boolean: return "boolean";
        case FieldKind::integer: return "integer";
        case FieldKind::number: return "number";
        case FieldKind::text: return "text";
        case FieldKind::vector: return "vector";
        case FieldKind::color: return "color";
        case FieldKind::reference: return "reference";
        case FieldKind::template_file: return "template";
        case FieldKind::enumeration: return "enumeration";
        case FieldKind::list: return "list";
        case FieldKind::record: return "record";
    }
    return "?";
}

const Value* outside_range(const Value& v, const FieldSpec& spec) {
    bool not_finite = false;
    return out_of_range(v, spec, not_finite);
}

const Value* Fields::take(std::string_view name) const {
    // A record's reader reports fields still unused afterwards as unknown, so the mark must be set
    // even if the value then proves bad.
    const Value* v = record_->find(name);
    if (v) v->used = true;
    return v;
}

bool Fields::in_range(std::string_view name, const Value& v, const FieldSpec& spec) {
    bool not_finite = false;
    const Value* bad = out_of_range(v, spec, not_finite);
    if (!bad) return true;
    // The message names the field, but its line and number come from the offending item, which may
    // sit deep in a list.
    std::string what = "'" + std::string(name) + "'";
    if (not_finite) error(*bad, what + " needs a finite number, found " + number_text(bad->number));
    else error(*bad, what + " must be " + range_text(spec, bad->number) + ", found " + number_text(bad->number));
    return false;
}

void FieldContext::note(int, const std::string& message) { Log::warning(message); }

// Called after the member has taken the new value; rule is what it held before the read.
void Fields::note_off_rule(std::string_view name, const Value& v, double rule) {
    ctx_->note(v.line, "'" + std::string(name) + "' of " + owner_ + " is " + number_text(v.number) + " here, not the " +
                           number_text(rule) + " the game's rules give; it is used, but the levels are made for the rules' value");
}

// Hands back the full double; the caller still has to check for a fraction and for fit before
// narrowing it.
bool read_number(const Value& v, double& out, Fields& f, const char* want) {
    if (v.kind != Value::Kind::number) {
        f.error(v, std::string("expected ") + want + ", found " + v.kind_name());
        return false;
    }
    out = v.number;
    return true;
}

void report_too_large(const Value& v, Fields& f) { f.error(v, "the number " + number_text(v.number) + " does not fit this field"); }

bool FieldTraits<bool>::read(const Value& v, bool& out, Fields& f) {
    if (v.kind != Value::Kind::boolean) {
        f.error(v, std::string("expected true or false, found ") + v.kind_name());
        return false;
    }
    out = v.boolean;
    return true;
}

bool FieldTraits<std::string>::read(const Value& v, std::string& out, Fields& f) {
    if (v.kind != Value::Kind::string) {
        f.error(v, std::string("expected a quoted string, found ") + v.kind_name());
        return false;
    }
    out = v.text;
    return true;
}

// Writes only as many floats as the tuple has, so entries the caller preset survive, such as a
// colour's alpha. A failure midway leaves out partly filled, which is why callers pass a local
// array.
static bool read_floats(const Value& v, float* out, std::size_t min_n, std::size_t max_n, Fields& f, const char* want) {
    if (v.kind != Value::Kind::tuple || v.items.size() < min_n || v.items.size() > max_n) {
        f.error(v, std::string("expected ") + want);
        return false;
    }
    for (std::size_t i = 0; i < v.items.size(); ++i) {
        if (v.items[i].kind != Value::Kind::number) {
            f.error(v.items[i], std::string("expected ") + want);
            return false;
        }
        // Tested before the cast because converting a finite double beyond float's range, such as
        // 1e39, is undefined.
        if (!fits<float>(v.items[i].number)) {
            report_too_large(v.items[i], f);
            return false;
        }
        out[i] = static_cast<float>(v.items[i].number);
    }
    return true;
}

bool FieldTraits<Vec3>::read(const Value& v, Vec3& out, Fields& f) {
    float xyz[3];
    if (!read_floats(v, xyz, 3, 3, f, "a vector (x, y, z)")) return false;
    out = {xyz[0], xyz[1], xyz[2]};
    return true;
}

void FieldTraits<Vec3>::write(Value& v, const Vec3& in, Fields&) {
    v = Value::make_tuple();
    for (float c : {in.x, in.y, in.z}) v.items.push_back(Value::make_number(c, false));
}

static int hex_digit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

bool FieldTraits<Color>::read(const Value& v, Color& out, Fields& f) {
    // Colours are written "#rrggbb" or "#rrggbbaa", or as a tuple (r, g, b[, a]) of 0..1.
    if (v.kind == Value::Kind::string && !v.text.empty() && v.text[0] == '#' &&
        (v.text.size() == 7 || v.text.size() == 9)) {
        float c[4] = {1, 1, 1, 1};
        // Runs three times for 7 characters and four for 9. "#ff8000" gives 1, 128/255 (about
        // 0.502) and 0, with alpha left at 1.
        for (std::size_t i = 0; i * 2 + 1 < v.text.size(); ++i) {
            int hi = hex_digit(v.text[1 + i * 2]), lo = hex_digit(v.text[2 + i * 2]);
            if (hi < 0 || lo < 0) {
                f.error(v, "bad colour '" + v.text + "'");
                return false;
            }
            c[i] = static_cast<float>(hi * 16 + lo) / 255.0f;
        }
        out = {c[0], c[1], c[2], c[3]};
        return true;
    }
    // Strings of any other length also land here and get the message that shows both forms.
    float c[4] = {1, 1, 1, 1};
    if (!read_floats(v, c, 3, 4, f, "a colour \"#rrggbb\" or (r, g, b, a)")) return false;
    out = {c[0], c[1], c[2], c[3]};
    return true;
}

// Writes four numbers even for a colour read from hex; the tuple branch of read takes them back.
void FieldTraits<Color>::write(Value& v, const Color& in, Fields&) {
    v = Value::make_tuple();
    for (float c : {in.r, in.g, in.b, in.a}) v.items.push_back(Value::make_number(c, false));
}

// Null means the error has already been reported, here or by resolve, so callers just give up. A
// null value is handled before this by the Ref reader.
Object* read_ref_target(const Value& v, Fields& f) {
    if (v.kind != Value::Kind::ref) {
        f.error(v, std::string("expected a reference @path, found ") + v.kind_name());
        return nullptr;
    }
    return f.context().resolve(v);
}

Prefab::operator bool() const { return object.alive(); }

bool FieldTraits<Prefab>::read(const Value& v, Prefab& out, Fields& f) {
    // An explicit null clears both path and object, whereas an absent field leaves the member
    // alone.
    if (v.kind == Value::Kind::null) {
        out = {};
        return true;
    }
    if (v.kind != Value::Kind::string) {
        f.error(v, std::string("expected a template file in quotes, found ") + v.kind_name());
        return false;
    }
    World* world = f.context().world;
    if (!world) {
        f.error(v, "templates cannot be loaded here");
        return false;
    }
    LoadErrors errors;
    const GameObject* proto = load_template(*world, v.text, &errors);
    if (!proto) {
        // Quotes just the first load error, to keep the message short.
        f.error(v, "template '" + v.text + "' could not be loaded" + (errors.empty() ? "" : ": " + errors.lines[0]));
        return false;
    }
    out.path = v.text;
    // The cast is there because Ref holds a mutable pointer; the prototype is meant to be copied,
    // not changed.
    out.object = const_cast<GameObject*>(proto);
    return true;
}

void report_ref_type(const Value& v, Fields& f, const char* want) {
    f.error(v, "reference '" + v.text + "' does not point to a " + want);
}

}  // namespace qs
