#pragma once
// Scenes and templates as text files under content/.
//
//   # a comment
//   object Consent {
//       tag = "Untagged"
//       position = (0, 0, 0)
//       ConsentScript { nextSceneIndex = 1  PrivacyPolicyLink = "https://..." }
//       object Dialog {
//           active = false
//           Button { onClick = [ { target = @Consent:ConsentScript, method = "Yes" } ] }
//       }
//   }
//   instance "templates/guard.tpl" as Guard1 { position = (3, 0, 2)  EnemyAI { speed = 2 } }
//
// Object properties: name is the word after `object`; tag, layer, active, id,
// position, rotation (Euler degrees), scale. A `Type { ... }` block adds a component
// (or, in an instance, changes the one it already has); `enabled = false` in it
// disables it. `at "child/path" { ... }` inside an instance changes a child of the
// copy. Values: numbers, "strings", true, false, null, (tuples), [lists],
// { records }, "#rrggbb" colours, and references: @Root/child/grandchild,
// @Root/child:ComponentType, @#12 (by id), or @"names with spaces/child".
//
// Components' state fields (QS_STATE) cannot be set here, and settings must keep to
// their declared range. A file with any error is refused as a whole, with every error
// reported as file:line: message.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/content_files.h"
#include "engine/core/math.h"

namespace qs {

class World;
class Scene;
class GameObject;
struct Value;

struct LoadErrors {
    std::vector<std::string> lines;  ///< "file:line: message"
    // What loaded but a designer should see, the same way (a setting away from the
    // game's rules); these refuse nothing.
    std::vector<std::string> notes;
    bool empty() const { return lines.empty(); }
};

// Builds the file's objects as detached roots of scene. False (after logging every
// error) if the file has any error; then nothing is added.
bool load_scene_file(World& world, Scene& scene, const std::string& file, LoadErrors* errors = nullptr);
// Loads a template (a file with one root object) into the world's template store,
// once; returns the prototype or nullptr after logging errors.
const GameObject* load_template(World& world, const std::string& file, LoadErrors* errors = nullptr);
// Loads from text (tests). name is used in error lines.
bool load_scene_text(World& world, Scene& scene, const std::string& text, const std::string& name,
                     LoadErrors* errors = nullptr);

// For loaders of other formats (levels) that carry scene text inside them.
struct BuildHooks {
    // Objects the text may refer to by path, besides its own roots.
    std::vector<GameObject*> extra_roots;
    // Where a `cell = "a"` property puts an object; false for a letter that is not there.
    std::function<bool(const std::string& letter, Vec3& at)> cell;
};
bool build_objects_from_text(World& world, const std::string& text, const std::string& name, const BuildHooks& hooks,
                             LoadErrors* errors, std::vector<std::unique_ptr<GameObject>>& out);

// Templates in other formats, by file extension (".level"): the loader makes the
// prototype tree from the file's text, or reports errors and returns nullptr.
using TemplateLoader = std::function<std::unique_ptr<GameObject>(World&, const std::string& text,
                                                                  const std::string& file, LoadErrors& errors)>;
void register_template_loader(const std::string& extension, TemplateLoader loader);

// The live scene as JSON: every object with its path, active state, tag, layer,
// world position and each component's declared fields.
std::string dump_world_json(World& world);

}  // namespace qs
