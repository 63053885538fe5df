/*
 * Turns one link line, such as "g1: Waypoints = 1 2, facing = 90", into changes on a level object.
 * The part after the colon is cut into tokens, then into assignments, and each assignment sets
 * either the object itself or a field of one of its components. For a field, the component's own
 * schema decides how the words are read, and the value reaches the component through fields() as a
 * record with one entry. References resolve against the level's name table, so the objects they
 * name must be in it before the line is applied.
 */
#include "game/level/level_links.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>

#include "engine/core/fields.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"

namespace qs::game {

// On a duplicate the first object keeps the name, and the message, reported at the second one's
// line, points back to the first.
bool LevelNames::add(const std::string& name, GameObject& o, int line) {
    auto [it, fresh] = names_.try_emplace(name, Entry{&o, line});
    if (!fresh) {
        error(line, "two objects are named '" + name + "' (the other one: line " + std::to_string(it->second.line) + ")");
        return false;
    }
    return true;
}

GameObject* LevelNames::find(std::string_view name) const {
    auto it = names_.find(name);
    return it == names_.end() ? nullptr : it->second.object;
}

// The order is that of the names in the map, not the order in which they were added.
std::vector<GameObject*> LevelNames::objects() const {
    std::vector<GameObject*> out;
    out.reserve(names_.size());
    for (const auto& [name, e] : names_) out.push_back(e.object);
    return out;
}

void LevelNames::error(int line, const std::string& message) {
    errors_.lines.push_back(file_ + ":" + std::to_string(line) + ": " + message);
}

namespace {

// The kind keeps a quoted "5" or "true" apart from the bare word, so that to_value leaves quoted
// text as text.
struct Token {
    enum Kind { word, text, punct } kind;
    std::string s;
};

// Splits what follows "name:"; false after reporting an unterminated string.
bool tokenize(std::string_view in, std::vector<Token>& out) {
    // "Waypoints = 1 2, facing = 90" gives the word Waypoints, the mark =, the words 1 and 2, the
    // comma, then facing, = and 90.
    std::size_t i = 0;
    while (i < in.size()) {
        char c = in[i];
        if (std::isspace(static_cast<unsigned char>(c))) {
            ++i;
        } else if (c == '"') {
            auto end = in.find('"', i + 1);
            if (end == std::string_view::npos) return false;
            // There are no escapes: the text runs to the next quote, and spaces, commas and equals
            // signs inside it are kept.
            out.push_back({Token::text, std::string(in.substr(i + 1, end - i - 1))});
            i = end + 1;
        } else if (c == '=' || c == ',') {
            out.push_back({Token::punct, std::string(1, c)});
            ++i;
        } else {
            // The branches above have ruled out a space, a quote and a mark here, so a word has at
            // least one character; to_value relies on that when it looks at the first one.
            std::size_t start = i;
            while (i < in.size() && !std::isspace(static_cast<unsigned char>(in[i])) && in[i] != '=' && in[i] != ',' &&
                   in[i] != '"')
                ++i;
            out.push_back({Token::word, std::string(in.substr(start, i - start))});
        }
    }
    return true;
}

}  // namespace

// One "field = value ..." of a link line, or what was wrong where one should stand.
struct LevelLinks::Assignment {
    std::string key;
    std::vector<Token> values;
    std::string error;
};

namespace {

using Assignment = LevelLinks::Assignment;

bool is_number(const std::string& s) {
    if (s.empty()) return false;
    char* end = nullptr;
    std::strtod(s.c_str(), &end);
    // The whole word must be used up, so "2m" stays text. strtod also accepts "inf" and "nan", and
    // the test of the first character keeps those as plain words.
    return end && *end == '\0' && (std::isdigit(static_cast<unsigned char>(s[0])) || s[0] == '-' || s[0] == '+' || s[0] == '.');
}

// Resolves names of level objects: "g1", "g1/Corpse", "g1:EnemyAI".
class NameContext : public FieldContext {
public:
    explicit NameContext(LevelNames& names) : names_(names) {}
    Object* resolve(const Value& ref) override {
        std::string path = ref.text;
        std::string type;
        // "s1:EnemyAI" splits into the path s1 and the type EnemyAI. The type is cut off first, so
        // the slash is searched for in the path alone.
        if (auto colon = path.find(':'); colon != std::string::npos) {
            type = path.substr(colon + 1);
            path.resize(colon);
        }
        auto slash = path.find('/');
        // Only the part before the slash is a level name; the rest, such as Corpse in "g2/Corpse",
        // is looked up from that object. Without a slash the whole path is the name.
        GameObject* o = names_.find(path.substr(0, slash));
        if (o && slash != std::string::npos) o = o->find(path.substr(slash + 1));
        if (!o) {
            error(ref.line, "no object '" + path + "' in this level");
            return nullptr;
        }
        if (type.empty()) return o;
        Component* c = o->get_component(type);
        if (!c) error(ref.line, "'" + path + "' has no " + type);
        return c;
    }
    void write_ref(Value& out, const Object*) override { out = Value{}; }
    void error(int line, const std::string& message) override { names_.error(line, message); }

private:
    LevelNames& names_;
};

// The value a designer's word stands for: a name of a level object where the field
// links to objects, else what it looks like.
Value to_value(const Token& t, bool as_name, int line) {
    if (t.kind == Token::text) return Value::make_string(t.s, line);
    if (as_name) {
        Value v;
        v.kind = Value::Kind::ref;
        // A leading @ is optional, so "@g1" and "g1" name the same object.
        v.text = t.s[0] == '@' ? t.s.substr(1) : t.s;
        v.line = line;
        return v;
    }
    if (t.s == "true" || t.s == "false") return Value::make_bool(t.s == "true", line);
    if (is_number(t.s)) {
        // "3" counts as integral, while "3.0" and "1e3" do not.
        bool integral = t.s.find_first_of(".eE") == std::string::npos;
        return Value::make_number(std::strtod(t.s.c_str(), nullptr), integral, line);
    }
    return Value::make_string(t.s, line);
}

// The line's assignments in order; a malformed one ends the list with its error.
std::vector<Assignment> split_assignments(const std::vector<Token>& tokens) {
    std::vector<Assignment> out;
    for (std::size_t i = 0; i < tokens.size();) {
        // An assignment needs a word followed by an equals sign. Past an error there is no sure
        // place to resume, so the list ends here.
        if (tokens[i].kind != Token::word || i + 1 >= tokens.size() || tokens[i + 1].s != "=") {
            out.push_back({{}, {}, "expected field = value, found '" + tokens[i].s + "'"});
            return out;
        }
        Assignment a{tokens[i].s, {}, {}};
        for (i += 2; i < tokens.size() && !(tokens[i].kind == Token::punct && tokens[i].s == ","); ++i) {
            // An equals sign among the values usually means a missing comma: in "A = 1 B = 2" the
            // B is taken as a value of A, and the second = is reported. A itself is then dropped.
            if (tokens[i].kind == Token::punct) {
                out.push_back({{}, {}, "expected a value for '" + a.key + "', found '" + tokens[i].s + "'"});
                return out;
            }
            a.values.push_back(tokens[i]);
        }
        // A comma at the very end of the line is accepted, because the loop simply finds no
        // further tokens.
        if (i < tokens.size()) ++i;  // the comma
        // This error does not end the list, so later assignments still apply. An entry without an
        // error has at least one value, which set_object_property counts on.
        if (a.values.empty()) a.error = "'" + a.key + "' needs a value";
        out.push_back(std::move(a));
    }
    return out;
}

// `facing` and `active` set the object itself; false when the key is neither.
bool set_object_property(GameObject& o, const Assignment& a, LevelNames& names, int line) {
    // The key must match exactly, so a component field with one of these names can still be
    // reached by writing its type in front of it.
    if (a.key != "facing" && a.key != "active") return false;
    Value v = to_value(a.values[0], false, line);
    // One chain handles errors and effects, so a bad value gives one message and changes nothing.
    // The result is still true, which stops the caller from looking for a component field of that
    // name. The range test is negated so that a NaN, which fails every comparison, is refused too.
    if (a.values.size() != 1) names.error(line, "'" + a.key + "' takes one value");
    else if (a.key == "facing" && (v.kind != Value::Kind::number || !(std::fabs(v.number) <= 360)))
        names.error(line, "'facing' needs degrees, from -360 to 360");
    else if (a.key == "active" && v.kind != Value::Kind::boolean) names.error(line, "'active' needs true or false");
    else if (a.key == "facing") o.set_local_euler_angles({0, static_cast<float>(v.number), 0});
    else o.set_active(v.boolean);
    return true;
}

// The component of o that declares the field key names ("Waypoints", "BoxCollider.size"),
// with the field's description; null after reporting none or two.
Component* find_field(GameObject& o, const std::string& name, const std::string& key, FieldInfo& info, LevelNames& names,
                      int line) {
    std::string type, field = key;
    if (auto dot = key.find('.'); dot != std::string::npos) {
        type = key.substr(0, dot);
        field = key.substr(dot + 1);
    }
    Component* target = nullptr;
    std::string owners;
    // The search goes on after the first match only to collect further owners for the message;
    // target and info stay those of the first.
    for (const auto& c : o.components()) {
        if (!type.empty() && c->type_name() != type) continue;
        auto schema = schema_of(*c, c->type_name());
        auto it = std::find_if(schema.begin(), schema.end(), [&](const FieldInfo& i) { return i.name == field; });
        if (it == schema.end()) continue;
        owners += std::string(owners.empty() ? "" : " and ") + c->type_name();
        if (target) continue;
        target = c.get();
        info = std::move(*it);
    }
    if (!target) {
        // Tells a component that is missing from one that is there but lacks the field.
        if (!type.empty() && !o.get_component(type)) names.error(line, "'" + name + "' has no " + type);
        else names.error(line, "'" + name + "' has no field '" + key + "'");
        return nullptr;
    }
    if (owners.find(" and ") != std::string::npos) {
        names.error(line, "'" + field + "' is a field of both " + owners + " on '" + name + "': write " + target->type_name() +
                              "." + field);
        return nullptr;
    }
    return target;
}

// The value the words stand for, read as the field's kind; false after reporting.
bool field_value(const FieldInfo& info, const Assignment& a, LevelNames& names, int line, Value& out) {
    // A vector or colour takes one quoted text or a tuple of words, and a list takes any number of
    // values, even one. All other kinds need exactly one value.
    const bool tuple = info.kind == FieldKind::vector || info.kind == FieldKind::color;
    if (tuple && a.values.size() == 1 && a.values[0].kind == Token::text) {
        out = Value::make_string(a.values[0].s, line);  // "#rrggbb" colours, texts
    } else if (tuple || info.kind == FieldKind::list) {
        const bool names_items = info.kind == FieldKind::list && info.element == FieldKind::reference;
        out = tuple ? Value::make_tuple(line) : Value::make_list(line);
        for (const auto& t : a.values) out.items.push_back(to_value(t, names_items, line));
    } else if (a.values.size() != 1) {
        names.error(line, "'" + a.key + "' takes one value, not " + std::to_string(a.values.size()));
        return false;
    } else {
        out = to_value(a.values[0], info.kind == FieldKind::reference, line);
    }
    return true;
}

}  // namespace

// Expects a line with a colon in it. Assignments apply one by one: those before a malformed one
// keep their effect, whereas an unterminated quote stops the whole line before anything is set.
void LevelLinks::apply(const std::string& text, int line) {
    auto colon = text.find(':');
    std::string name = text.substr(0, colon);
    while (!name.empty() && std::isspace(static_cast<unsigned char>(name.back()))) name.pop_back();
    GameObject* o = names_.find(name);
    if (!o) {
        names_.error(line, "no object '" + name + "' in this level");
        return;
    }
    std::vector<Token> tokens;
    if (!tokenize(std::string_view(text).substr(colon + 1), tokens)) {
        names_.error(line, "a quoted text must end on its line");
        return;
    }
    if (tokens.empty()) {
        names_.error(line, "expected field = value after '" + name + ":'");
        return;
    }
    for (const Assignment& a : split_assignments(tokens)) {
        if (!a.error.empty()) names_.error(line, a.error);
        else if (!set_object_property(*o, a, names_, line)) set_field(*o, name, a, line);
    }
}

void LevelLinks::set_field(GameObject& o, const std::string& name, const Assignment& a, int line) {
    FieldInfo info;
    Component* target = find_field(o, name, a.key, info, names_, line);
    if (!target) return;
    // The key uses the component and field that were found, not the words written, so "Waypoints"
    // and "EnemyAI.Waypoints" on one object count as the same field. The entry is made before the
    // value is read, so a failed attempt counts as set too.
    auto where = std::make_tuple(static_cast<const GameObject*>(&o), std::string(target->type_name()), info.name);
    if (auto [it, fresh] = set_.try_emplace(where, line); !fresh) {
        names_.error(line, "'" + a.key + "' of '" + name + "' is set twice (first at line " + std::to_string(it->second) + ")");
        return;
    }
    Value record = Value::make_record(line);
    // The record gets an empty entry under the field's plain name, without any type prefix, and
    // field_value fills it in place.
    if (!field_value(info, a, names_, line, record.set(info.name, Value{}))) return;
    NameContext nc(names_);
    nc.world = &world_;
    nc.from_data = true;  // a designer wrote it: state is refused, ranges hold
    Fields r(Fields::Mode::read, record, nc, target->type_name());
    target->fields(r);
    // The validator's checks of this component now point at the line that set it.
    target->set_origin(names_.file() + ":" + std::to_string(line));
}

}  // namespace qs::game
