#pragma once
// The fields of every registered component type, from their own declarations, and what
// is made of them: the fuzzing dictionaries' names and the tables a designer reads.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/fields.h"

namespace qs {
class World;
}

namespace qs::tools {

struct TypeSchema {
    std::string type;
    std::vector<FieldInfo> fields;  ///< in declaration order, as a new component holds them
};

// Every registered component type by name, each described as a freshly made one.
std::vector<TypeSchema> registered_schemas();

// The dictionary lines naming every component type, then every field (each name once,
// sorted), as the fuzzing dictionaries carry them.
std::string dictionary_names(const std::vector<TypeSchema>& schemas);

// The names part of a dictionary (between its marker lines), and the dictionary with
// that part replaced by names; none when the markers are missing.
std::optional<std::string> dictionary_section(const std::string& dictionary);
std::optional<std::string> with_dictionary_names(const std::string& dictionary, const std::string& names);

// A field's value written as a designer writes it in a link line ("true", "0", "IDLE").
std::string value_text(const Value& v);

// One type's fields as a table: field, kind, range and unit, setting or state, default.
std::string schema_table(const TypeSchema& schema);

// The fields of each component on a template's own object; none when the template
// cannot be loaded.
using TemplateSchemas = std::function<std::optional<std::vector<TypeSchema>>(const std::string& tpl)>;

// Where a markdown text's field tables (a table whose first column is "field", after
// a paragraph naming the component type in backticks) disagree with the schema: a field
// the type does not have or keeps as state, a constant an enumeration or a switch does
// not have, a default that is not the type's (or, where the paragraph names the template
// that carries it, the template's). Each as "file:line: message".
std::vector<std::string> field_table_problems(const std::string& markdown, const std::string& file,
                                              const std::vector<TypeSchema>& schemas,
                                              const TemplateSchemas& templates = {});

// Where a markdown text's template tables (rows whose first cell names templates, such
// as `templates/Tornado.tpl`) name a field the row's templates do not have: in a link
// example (`t1: Out = t2/Out`), after "set" (set `Waypoints`), or as an enumeration
// with its constants (`DragonMode` (`Idle`, `Flying`)), whose constants are checked too.
std::vector<std::string> template_table_problems(const std::string& markdown, const std::string& file,
                                                 const TemplateSchemas& schemas_of);

// The TemplateSchemas of templates loaded into world.
std::optional<std::vector<TypeSchema>> template_schemas(World& world, const std::string& tpl);

}  // namespace qs::tools
