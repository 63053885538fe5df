/*
 * Turns the field declarations of component types into text and checks hand-written markdown
 * against them. Schemas come either from freshly made components or from a loaded template, and
 * the rest works on those plain lists. One group of functions renders them as dictionary names or
 * tables, and another replaces the names between a dictionary's marker lines. The two markdown
 * checkers read line by line, split table rows into cells and gather messages instead of stopping
 * at the first. Defaults are spelled by value_text in both the tables and the checks, so a default
 * copied from a table into a text matches.
 */
#include "tools/schema.h"

#include <algorithm>
#include <cstdio>
#include <regex>
#include <sstream>
#include <set>
#include <string_view>

#include "engine/core/game_object.h"
#include "engine/core/registry.h"
#include "engine/core/scene_file.h"

namespace qs::tools {

// Makes one component of each type and reads the schema from it, so the defaults are those the
// type's own construction sets. The names come from the registry itself, which is why the lookup
// is not tested for null.
std::vector<TypeSchema> registered_schemas() {
    std::vector<TypeSchema> out;
    const auto& registry = ComponentRegistry::get();
    for (const auto& name : registry.names()) {
        const auto* entry = registry.find(name);
        auto made = entry->make();
        out.push_back({name, schema_of(*made, made->type_name())});
    }
    return out;
}

// Types keep the order they are given in, while the set merges and sorts field names across types.
// Types B and A that both have a field Size give "B", "A", "Size", one to a line.
std::string dictionary_names(const std::vector<TypeSchema>& schemas) {
    std::set<std::string> fields;
    std::string out;
    for (const auto& s : schemas) {
        out += "\"" + s.type + "\"\n";
        for (const auto& f : s.fields) fields.insert(f.name);
    }
    for (const auto& f : fields) out += "\"" + f + "\"\n";
    return out;
}

namespace {

// Both markers are matched byte for byte, newline included, so an edited marker line counts as
// missing.
constexpr const char* kNamesBegin = "# Names of component types and fields: field-schema --dictionary\n";
constexpr const char* kNamesEnd = "# End of the names.\n";

}  // namespace

// Takes the text between the first begin marker and the first end marker, including the newline of
// its last line. An end marker that comes before the begin marker counts as missing.
std::optional<std::string> dictionary_section(const std::string& dictionary) {
    const auto from = dictionary.find(kNamesBegin), to = dictionary.find(kNamesEnd);
    if (from == std::string::npos || to == std::string::npos || to < from) return std::nullopt;
    const auto start = from + std::string_view(kNamesBegin).size();
    return dictionary.substr(start, to - start);
}

// Both markers stay in the result, so it can be updated again later. names must end in a newline,
// as dictionary_names makes it, or the end marker would not start its own line.
std::optional<std::string> with_dictionary_names(const std::string& dictionary, const std::string& names) {
    const auto from = dictionary.find(kNamesBegin), to = dictionary.find(kNamesEnd);
    if (from == std::string::npos || to == std::string::npos || to < from) return std::nullopt;
    const auto start = from + std::string_view(kNamesBegin).size();
    return dictionary.substr(0, start) + names + dictionary.substr(to);
}

namespace {

// %g keeps six significant digits and drops trailing zeros: 0.25 stays "0.25", while 1234567
// becomes "1.23457e+06". A default claimed in markdown must be written in this form to match.
std::string number_text(double d) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", d);
    return buf;
}

// A bound at kMostDataMagnitude or beyond counts as no bound. With unit "s", limits 0 and 10 give
// "0 to 10 s", a lower limit of 0 alone gives "at least 0 s", and no limits leave just "s".
std::string range_text(const FieldInfo& f) {
    const bool lo = f.spec.min > -kMostDataMagnitude, hi = f.spec.max < kMostDataMagnitude;
    std::string unit = f.spec.unit ? std::string(" ") + f.spec.unit : "";
    if (lo && hi) return number_text(f.spec.min) + " to " + number_text(f.spec.max) + unit;
    if (lo) return "at least " + number_text(f.spec.min) + unit;
    if (hi) return "at most " + number_text(f.spec.max) + unit;
    // unit carries a leading space for the cases above, which is cut off when it stands alone.
    return unit.empty() ? "" : unit.substr(1);
}

}  // namespace

std::string value_text(const Value& v) {
    switch (v.kind) {
        case Value::Kind::boolean: return v.boolean ? "true" : "false";
        case Value::Kind::number: return number_text(v.number);
        case Value::Kind::string: return v.text;
        // Items are joined by single spaces, and nested lists are flattened the same way: 1, 2.5
        // and 3 become "1 2.5 3".
        case Value::Kind::tuple:
        case Value::Kind::list: {
            std::string s;
            for (const auto& item : v.items) s += (s.empty() ? "" : " ") + value_text(item);
            return s;
        }
        default: return "";
    }
}

// State fields are listed too, marked as not settable. Names, options and defaults go into the
// cells unescaped, so a bar in one of them would split its cell.
std::string schema_table(const TypeSchema& schema) {
    std::string out = "| field | kind | range | set in data | default |\n|---|---|---|---|---|\n";
    for (const auto& f : schema.fields) {
        std::string kind = field_kind_name(f.kind);
        if (f.kind == FieldKind::list) kind += std::string(" of ") + field_kind_name(f.element);
        if (f.kind == FieldKind::enumeration) {
            kind += ":";
            for (const auto& o : f.options) kind += " " + o;
        }
        if (f.target) kind += std::string(" (") + f.target + ")";
        out += "| `" + f.name + "` | " + kind + " | " + range_text(f) + " | " + (f.state ? "no (state)" : "yes") + " | " +
               value_text(f.initial) + " |\n";
    }
    return out;
}

namespace {

// The text inside each pair of backticks, in order and with repeats kept; an empty pair or an
// unpaired backtick yields nothing.
std::vector<std::string> backticked(const std::string& text) {
    std::vector<std::string> out;
    static const std::regex word("`([^`]+)`");
    for (std::sregex_iterator it(text.begin(), text.end(), word), end; it != end; ++it) out.push_back((*it)[1]);
    return out;
}

// The cells of a table row "| a | b |", trimmed.
std::vector<std::string> cells(const std::string& row) {
    std::vector<std::string> out;
    std::string cell;
    // Starting after the first bar avoids an empty leading cell. Without any bar, npos + 1 wraps
    // to 0 and the whole text is read.
    std::istringstream in(row.substr(row.find('|') + 1));
    while (std::getline(in, cell, '|')) {
        auto b = cell.find_first_not_of(' '), e = cell.find_last_not_of(' ');
        out.push_back(b == std::string::npos ? "" : cell.substr(b, e - b + 1));
    }
    // Space after the closing bar would otherwise count as a cell. A last cell that is itself
    // blank goes too: "| a | |" yields one cell, so callers check the count before reading the
    // second.
    if (!out.empty() && out.back().empty()) out.pop_back();
    return out;
}

// What a row's text says the default is: "`IDLE` (stands, the default)" or "(default 0)".
std::vector<std::string> claimed_defaults(const std::string& text) {
    // A text can make several claims, in either form, and check_row compares each; an empty result
    // means it claims no default.
    std::vector<std::string> out;
    static const std::regex marked("`([^`]+)` \\(([^)]*)\\)"), plain("\\(default ([^)]+)\\)");
    for (std::sregex_iterator it(text.begin(), text.end(), marked), end; it != end; ++it)
        if ((*it)[2].str().find("the default") != std::string::npos) out.push_back((*it)[1]);
    for (std::sregex_iterator it(text.begin(), text.end(), plain), end; it != end; ++it) out.push_back((*it)[1]);
    return out;
}

// The row must have at least one cell. An unknown field ends the check, as there is nothing to
// compare with, but later findings add up, so one row can report several problems. Cells after the
// second are not read.
void check_row(const TypeSchema& type, const std::vector<std::string>& row, const std::string& where,
               std::vector<std::string>& problems) {
    const auto names = backticked(row[0]);
    // Exactly one name is needed; two in the cell are reported just as none is.
    if (names.size() != 1) {
        problems.push_back(where + "the first cell names no field in `backticks`");
        return;
    }
    const std::string& name = names[0];
    auto it = std::find_if(type.fields.begin(), type.fields.end(), [&](const FieldInfo& f) { return f.name == name; });
    if (it == type.fields.end()) {
        problems.push_back(where + type.type + " has no field '" + name + "'");
        return;
    }
    if (it->state) problems.push_back(where + "'" + name + "' is state of " + type.type + ", which data cannot set");
    const std::string text = row.size() > 1 ? row[1] : "";
    // For these kinds every backticked word in the second cell must be an allowed value. A switch
    // described as "`true` opens, `OFF` shuts" is reported for `OFF`, and so would be a backticked
    // mention of another field.
    if (it->kind == FieldKind::enumeration || it->kind == FieldKind::boolean) {
        const std::vector<std::string> options =
            it->kind == FieldKind::boolean ? std::vector<std::string>{"true", "false"} : it->options;
        for (const auto& word : backticked(text))
            if (std::find(options.begin(), options.end(), word) == options.end())
                problems.push_back(where + "'" + name + "' of " + type.type + " cannot be `" + word + "`");
    }
    for (const auto& claim : claimed_defaults(text))
        if (claim != value_text(it->initial))
            problems.push_back(where + "the default of '" + name + "' is " + value_text(it->initial) + ", not " + claim);
}

}  // namespace

// Lines outside tables set the current type and template, which stay in force for later tables
// until others are named. A table's first row decides whether it is a field table, and the rows
// below are then checked against that type.
std::vector<std::string> field_table_problems(const std::string& markdown, const std::string& file,
                                              const std::vector<TypeSchema>& schemas, const TemplateSchemas& templates) {
    static const std::regex tpl_path("^templates/[\\w/]+\\.tpl$");
    std::vector<std::string> problems;
    std::istringstream in(markdown);
    std::string line;
    // Points into schemas, which outlives the call.
    const TypeSchema* type = nullptr;  // the last type the text named outside a table
    std::string tpl;                   // the last template it named
    TypeSchema on_template;            // the type as that template sets it up
    bool in_table = false, field_table = false;
    for (int n = 1; std::getline(in, line); ++n) {
        const std::string where = file + ":" + std::to_string(n) + ": ";
        if (line.rfind("|", 0) != 0) {
            in_table = false;
            // The last type and the last template on a line win. Naming a new type does not clear
            // the template, so one named earlier still applies if it carries the new type.
            for (const auto& word : backticked(line)) {
                if (std::regex_match(word, tpl_path)) tpl = word;
                for (const auto& s : schemas)
                    if (s.type == word) type = &s;
            }
            continue;
        }
        const auto row = cells(line);
        // Only the first row after a line that does not begin with a bar is taken as a header, so
        // two tables need such a line between them.
        if (!in_table) {
            in_table = true;
            field_table = !row.empty() && row[0] == "field";
            if (field_table && !type) problems.push_back(where + "a field table with no component type named before it");
            // Where the text says which template carries the type, its defaults are the template's.
            on_template = {};
            // Done once per table, at its header. Without a callback, or when the template cannot
            // be loaded or lacks the type, on_template stays empty and the rows are checked
            // against the registered type.
            if (field_table && type && !tpl.empty() && templates)
                if (auto found = templates(tpl))
                    for (auto& s : *found)
                        if (s.type == type->type) on_template = std::move(s);
            continue;
        }
        // The last test skips the "|---|" line under the header, and also rows whose first cell is
        // blank.
        if (!field_table || !type || row.empty() || row[0].find_first_not_of("-:") == std::string::npos) continue;
        check_row(on_template.type.empty() ? *type : on_template, row, where, problems);
    }
    return problems;
}

// Reads the fields from the components of the loaded object, so the defaults are the values the
// template gives them. The load errors stay local; the caller sees only that there is no result.
std::optional<std::vector<TypeSchema>> template_schemas(World& world, const std::string& tpl) {
    std::vector<TypeSchema> out;
    LoadErrors errors;
    const GameObject* o = load_template(world, tpl, &errors);
    if (!o) return std::nullopt;
    for (const auto& c : o->components()) out.push_back({c->type_name(), schema_of(*c, c->type_name())});
    return out;
}

namespace {

// The setting that a link line's field name ("Waypoints", "BoxCollider.size") names on
// an object with these components; null when none has it.
const FieldInfo* find_setting(const std::vector<TypeSchema>& on, const std::string& key) {
    // Splits at the first dot, so "BoxCollider.size" is looked up on that type alone, while a bare
    // name may match any component.
    const auto dot = key.find('.');
    const std::string type = dot == std::string::npos ? "" : key.substr(0, dot);
    const std::string field = dot == std::string::npos ? key : key.substr(dot + 1);
    // The first match in component order wins. A state field of that name is passed over and the
    // search goes on. The result points into the caller's vector, which must stay unchanged while
    // it is used.
    for (const auto& s : on) {
        if (!type.empty() && s.type != type) continue;
        for (const auto& f : s.fields)
            if (f.name == field && !f.state) return &f;
    }
    return nullptr;
}

}  // namespace

// Looks at every table row whatever its header says, and passes over those with fewer than two
// cells or no template in the first. The components of all the row's templates are pooled, so a
// field is accepted if any one of them has it.
std::vector<std::string> template_table_problems(const std::string& markdown, const std::string& file,
                                                 const TemplateSchemas& schemas_of) {
    static const std::regex tpl_path("^templates/[\\w/]+\\.tpl$"), tpl_name("^[\\w]+\\.tpl$");
    // The first pattern takes a name at the start or after a colon or comma, if " = " follows:
    // "t1: Out = t2/Out, Size = 3" yields Out and Size, but not t1.
    static const std::regex assigned("(?:^|[:,]\\s*)([A-Za-z_][\\w.]*) = "), set_word("set `([A-Za-z_][\\w.]*)`");
    // Matches only when the parentheses hold nothing but backticked words; any other text inside
    // leaves that list unchecked.
    static const std::regex options("`(\\w+)` \\(((?:`\\w+`(?:, )?)+)\\)");
    std::vector<std::string> problems;
    std::istringstream in(markdown);
    std::string line;
    for (int n = 1; std::getline(in, line); ++n) {
        if (line.rfind("|", 0) != 0) continue;
        const auto row = cells(line);
        if (row.size() < 2) continue;
        // The row's templates: `templates/A.tpl`, then `B.tpl` beside it in the same folder.
        std::vector<TypeSchema> on;
        // A bare file name counts only once a full path has come before it in the same cell.
        bool names_templates = false;
        for (const auto& word : backticked(row[0])) {
            std::string tpl;
            if (std::regex_match(word, tpl_path)) tpl = word;
            else if (names_templates && std::regex_match(word, tpl_name)) tpl = "templates/" + word;
            if (tpl.empty()) continue;
            // Set before loading, so when a template fails the row is still checked against those
            // that did load; fields only the failed one has are then reported as well.
            names_templates = true;
            auto found = schemas_of(tpl);
            if (!found) problems.push_back(file + ":" + std::to_string(n) + ": " + tpl + " cannot be loaded");
            else on.insert(on.end(), found->begin(), found->end());
        }
        if (!names_templates) continue;
        std::vector<std::string> keys;
        for (const auto& segment : backticked(row[1]))
            for (std::sregex_iterator it(segment.begin(), segment.end(), assigned), end; it != end; ++it) keys.push_back((*it)[1]);
        for (std::sregex_iterator it(row[1].begin(), row[1].end(), set_word), end; it != end; ++it) keys.push_back((*it)[1]);
        const std::string where = file + ":" + std::to_string(n) + ": ";
        // facing and active are accepted without a component field of that name. Other keys need a
        // field that data can set.
        for (const auto& key : keys)
            if (key != "facing" && key != "active" && !find_setting(on, key))
                problems.push_back(where + "no template of the row has a field '" + key + "'");
        for (std::sregex_iterator it(row[1].begin(), row[1].end(), options), end; it != end; ++it) {
            const FieldInfo* f = find_setting(on, (*it)[1]);
            if (!f) {
                problems.push_back(where + "no template of the row has a field '" + (*it)[1].str() + "'");
                continue;
            }
            // Constants are checked for enumerations only; for other kinds it is enough that the
            // field exists.
            if (f->kind != FieldKind::enumeration) continue;
            for (const auto& constant : backticked((*it)[2]))
                if (std::find(f->options.begin(), f->options.end(), constant) == f->options.end())
                    problems.push_back(where + "'" + f->name + "' cannot be `" + constant + "`");
        }
    }
    return problems;
}

}  // namespace qs::tools
