#pragma once
// The names a level gives its objects, and the one-line links that set their fields:
//
//   g1: Waypoints = 1 2 3, Alram = a1, enemyOnStartModeType = WALKING
//
// A link line names an object of the level, then field = value pairs separated by
// commas. The field is looked up among the object's own components (write
// `EnemyAI.Waypoints` where two components share a field name); `facing` and `active`
// set the object itself. A value is read as the field's type: a reference or a list of
// references takes names of level objects (`a1`, `1`, `Exit`, `g2/Corpse`,
// `s1:EnemyAI`), numbers and `true`/`false` read as such, a bare word as text (the
// constant of an enumeration), "quoted" text as text; several values make a list. The
// field's declared kind, not its current value, says which of these a word is.

#include <map>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "engine/core/scene_file.h"

namespace qs::game {

class LevelNames {
public:
    LevelNames(const std::string& file, LoadErrors& errors) : file_(file), errors_(errors) {}

    // Gives o its level name; a name taken already is reported at line.
    bool add(const std::string& name, GameObject& o, int line);
    GameObject* find(std::string_view name) const;
    // Every named object, for references from the level's scene text.
    std::vector<GameObject*> objects() const;

    void error(int line, const std::string& message);
    const std::string& file() const { return file_; }

private:
    struct Entry {
        GameObject* object;
        int line;
    };
    std::map<std::string, Entry, std::less<>> names_;
    const std::string& file_;
    LoadErrors& errors_;
};

// Applies every link line, in order; errors are reported at each line.
class LevelLinks {
public:
    LevelLinks(World& world, LevelNames& names) : world_(world), names_(names) {}
    void apply(const std::string& text, int line);
    struct Assignment;  ///< one "field = value ..." of a line

private:
    // Sets one component field of o from its words, once per object and field.
    void set_field(GameObject& o, const std::string& name, const Assignment& a, int line);

    World& world_;
    LevelNames& names_;
    // (object, component, field) already set, and where.
    std::map<std::tuple<const GameObject*, std::string, std::string>, int> set_;
};

}  // namespace qs::game
