#pragma once
// The scene file's syntax tree and the one build step every reader of scene text shares.
// Only the scene-file sources include this: others use engine/core/scene_file.h.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/scene_file.h"
#include "engine/core/value.h"

namespace qs::scene_text {

struct ComponentNode {
    std::string type;
    Value record;
    int line = 0;
};

struct ObjectNode {
    enum Kind { object, instance, at } kind = object;
    std::string name;      ///< object name, instance name, or the child path of `at`
    std::string file;      ///< template of an instance
    int line = 0;
    Value props = Value::make_record();
    std::vector<ComponentNode> components;
    std::vector<ObjectNode> children;
};

// Lexes and parses text into its top-level objects; every error goes to errors as
// "file:line: message", and an empty list comes back after the first syntax error.
std::vector<ObjectNode> parse(const std::string& text, std::vector<std::string>& errors, const std::string& file);

// Parses and builds; on success hands back the roots, else reports (logs, when log) and
// returns false, having built nothing.
bool build(World& world, const std::string& text, const std::string& name, LoadErrors* errors,
           std::vector<std::unique_ptr<GameObject>>& out, const BuildHooks& hooks = {}, bool log = true);

}  // namespace qs::scene_text
