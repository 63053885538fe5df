#pragma once
// What the validator and the level loader ask of a loaded tree: each component's own
// checks, then the rules that look across a whole level (an object checking itself
// cannot know what the rest of its level holds without reaching into other subsystems).

#include <string>
#include <vector>

namespace qs {
class GameObject;
}

namespace qs::game {

// Problems are reported at each component's origin, else at fallback.
void check_level_objects(const GameObject& root, const std::string& fallback, std::vector<std::string>& problems);

}  // namespace qs::game
