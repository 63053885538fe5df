#pragma once
// A tree of plain values: what a data file says, what a component's fields hold
// when copied or dumped. Every value remembers the line it came from, so errors
// about it can say where it stood.

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/handle.h"

namespace qs {

struct RecordField;

struct Value {
    enum class Kind { null, boolean, number, string, tuple, list, record, ref };

    Kind kind = Kind::null;
    bool boolean = false;
    bool integral = false;  ///< A number written without a fraction or exponent.
    double number = 0;
    std::string text;       ///< A string, or the path of a reference.
    HandleId ref_id;        ///< A reference that points at a live object (copies).
    std::vector<Value> items;                           ///< tuple and list
    std::vector<RecordField> fields;                    ///< record, in file order
    int line = 0;
    mutable bool used = false;  ///< Set when a reader consumed this record field.

    static Value make_number(double v, bool integral, int line = 0);
    static Value make_string(std::string s, int line = 0);
    static Value make_bool(bool b, int line = 0);
    static Value make_list(int line = 0);
    static Value make_record(int line = 0);
    static Value make_tuple(int line = 0);

    const Value* find(std::string_view key) const;
    Value* find(std::string_view key);
    Value& set(std::string_view key, Value v);

    const char* kind_name() const;
};

// One key of a record. A struct rather than std::pair because a pair may not hold the
// still-incomplete Value it sits in (clang, which the fuzzers build with, refuses it).
struct RecordField {
    std::string first;  ///< the key
    Value second;
    RecordField(std::string key, Value value) : first(std::move(key)), second(std::move(value)) {}
};

// JSON text of a value (references as their path strings).
void write_json(std::string& out, const Value& v, int indent = -1, int depth = 0);

}  // namespace qs
