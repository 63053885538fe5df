/*
 * Creates Values, looks up and replaces record fields, and renders a whole tree as JSON. The make
 * functions set the kind and source line, and containers start empty for the caller to fill
 * through items or set(). Records are searched linearly, which preserves the order in which fields
 * were added. write_json() recurses through items and fields and shares its string escaping with
 * the trace.
 */
#include "engine/core/value.h"

#include <cmath>
#include <cstdio>

#include "engine/core/trace.h"

namespace qs {

Value Value::make_number(double v, bool integral, int line) {
    Value out;
    out.kind = Kind::number;
    out.number = v;
    out.integral = integral;
    out.line = line;
    return out;
}

Value Value::make_string(std::string s, int line) {
    Value out;
    out.kind = Kind::string;
    out.text = std::move(s);
    out.line = line;
    return out;
}

Value Value::make_bool(bool b, int line) {
    Value out;
    out.kind = Kind::boolean;
    out.boolean = b;
    out.line = line;
    return out;
}

Value Value::make_list(int line) {
    Value out;
    out.kind = Kind::list;
    out.line = line;
    return out;
}

Value Value::make_record(int line) {
    Value out;
    out.kind = Kind::record;
    out.line = line;
    return out;
}

Value Value::make_tuple(int line) {
    Value out;
    out.kind = Kind::tuple;
    out.line = line;
    return out;
}

// Does not check kind: a Value without fields simply gives nullptr. The pointer lasts until fields
// is changed, as adding one may move the others.
const Value* Value::find(std::string_view key) const {
    for (const auto& [k, v] : fields)
        if (k == key) return &v;
    return nullptr;
}

Value* Value::find(std::string_view key) {
    for (auto& [k, v] : fields)
        if (k == key) return &v;
    return nullptr;
}

// A replaced field keeps its position, and a new one goes to the end, so adding through set()
// keeps keys unique. The returned reference may dangle after a later set() adds a field.
Value& Value::set(std::string_view key, Value v) {
    if (Value* existing = find(key)) {
        *existing = std::move(v);
        return *existing;
    }
    fields.emplace_back(std::string(key), std::move(v));
    return fields.back().second;
}

const char* Value::kind_name() const {
    switch (kind) {
        case Kind::null: return "null";
        case Kind::boolean: return "bool";
        // Depends on how the number was made, not on its value: the scene text 3 is an "integer",
        // 3.0 a "number".
        case Kind::number: return integral ? "integer" : "number";
        case Kind::string: return "string";
        case Kind::tuple: return "tuple";
        case Kind::list: return "list";
        case Kind::record: return "record";
        case Kind::ref: return "reference";
    }
    return "value";
}

// A negative indent keeps everything on one line, while 0 breaks lines without indenting. Indent 2
// at depth 3 gives a newline and six spaces.
static void newline(std::string& out, int indent, int depth) {
    if (indent < 0) return;
    out.push_back('\n');
    out.append(static_cast<std::size_t>(indent * depth), ' ');
}

// Appends to out without clearing it. depth is the nesting level of v itself, so its children are
// written at depth + 1.
void write_json(std::string& out, const Value& v, int indent, int depth) {
    switch (v.kind) {
        case Value::Kind::null: out += "null"; break;
        case Value::Kind::boolean: out += v.boolean ? "true" : "false"; break;
        case Value::Kind::number: {
            char buf[40];
            // Tested before the integral branch, because converting an infinity or NaN to long
            // long is undefined.
            if (!std::isfinite(v.number)) {
                out += "null";
            } else if (v.integral) {
                std::snprintf(buf, sizeof buf, "%lld", static_cast<long long>(v.number));
                out += buf;
            } else {
                // Six significant digits favour readability over exactness: 1234567.5 is written
                // as 1.23457e+06, and 3.0 as plain 3.
                std::snprintf(buf, sizeof buf, "%.6g", v.number);
                out += buf;
            }
            break;
        }
        case Value::Kind::string:
        // A reference is written from text alone; ref_id does not appear in the output.
        case Value::Kind::ref: append_json_string(out, v.text); break;
        case Value::Kind::tuple:
        case Value::Kind::list: {
            out.push_back('[');
            bool first = true;
            for (const auto& item : v.items) {
                if (!first) out.push_back(',');
                first = false;
                // Lists put each item on its own line while tuples stay compact. With indent 2, a
                // list of 1 and the tuple (2, 3) puts 1 on one line and [2,3] on the next. Both
                // become JSON arrays, so the output does not record which was which.
                if (v.kind == Value::Kind::list) newline(out, indent, depth + 1);
                write_json(out, item, indent, depth + 1);
            }
            // The check for items keeps an empty list as [] on one line.
            if (v.kind == Value::Kind::list && !v.items.empty()) newline(out, indent, depth);
            out.push_back(']');
            break;
        }
        case Value::Kind::record: {
            out.push_back('{');
            bool first = true;
            for (const auto& [k, item] : v.fields) {
                if (!first) out.push_back(',');
                first = false;
                newline(out, indent, depth + 1);
                append_json_string(out, k);
                out += indent >= 0 ? ": " : ":";
                write_json(out, item, indent, depth + 1);
            }
            if (!v.fields.empty()) newline(out, indent, depth);
            out.push_back('}');
            break;
        }
    }
}

}  // namespace qs
