#pragma once
// A scene: a named set of root objects. The world holds the active scene and a
// persistent one for objects that survive scene changes.

#include <memory>
#include <string>
#include <vector>

namespace qs {

class GameObject;

class Scene {
public:
    Scene(std::string name, int build_index) : name_(std::move(name)), build_index_(build_index) {}
    ~Scene();

    const std::string& name() const { return name_; }
    int build_index() const { return build_index_; }
    const std::vector<std::unique_ptr<GameObject>>& roots() const { return roots_; }
    GameObject* find_root(const std::string& name) const;

private:
    friend class World;
    friend class GameObject;
    std::string name_;
    int build_index_;
    std::vector<std::unique_ptr<GameObject>> roots_;
};

// An asynchronous scene load: progress in 0..1, and a switch that allows or forbids
// the loaded scene to replace the open one. While activation is forbidden, progress
// holds at 0.9.
struct AsyncLoad {
    std::string scene_name;
    float progress = 0;
    bool allow_scene_activation = true;
    bool done = false;
    bool failed = false;
};

}  // namespace qs
