#pragma once
// Scene objects: a name, a tag, a layer, a local transform, a parent, ordered
// children, an active flag and components. A parent owns its children; a scene owns
// its root objects.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/core/registry.h"

namespace qs {

class Scene;
class World;

class GameObject : public Object {
public:
    static constexpr const char* static_type_name = "GameObject";

    GameObject(World& world, std::string name);
    ~GameObject() override;

    World& world() const { return *world_; }
    Scene* scene() const { return scene_; }

    const std::string& name() const { return name_; }
    void set_name(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void set_tag(std::string_view tag) { tag_ = tag; }
    bool compare_tag(std::string_view tag) const { return tag_ == tag; }
    // Layers 0 to 31, one bit each in the masks of collisions and ray casts.
    static constexpr int kLayerCount = 32;
    int layer() const { return layer_; }
    void set_layer(int layer) { layer_ = layer; }
    // An id given in a data file, for references by id; 0 when none.
    int file_id() const { return file_id_; }
    void set_file_id(int id) { file_id_ = id; }

    // A slot that stands for an instance of a template not built yet: the first time
    // it is active in the hierarchy, the template's copy is built into it (its
    // components, children, tag, layer and transform; the slot keeps its name). Scenes
    // use it for children only one of which is ever kept (the levels). Empty: none.
    const std::string& deferred_template() const { return deferred_template_; }
    void set_deferred_template(std::string key) { deferred_template_ = std::move(key); }

    // Activation. Active in the hierarchy = it and every ancestor are active.
    bool active_self() const { return active_self_; }
    bool active_in_hierarchy() const { return active_in_hierarchy_; }
    void set_active(bool active);
    bool destroying() const { return destroying_; }

    // Local transform (relative to the parent).
    Vec3 local_position() const { return local_position_; }
    Quat local_rotation() const { return local_rotation_; }
    Vec3 local_scale() const { return local_scale_; }
    Vec3 local_euler_angles() const { return local_rotation_.euler_angles(); }
    void set_local_position(Vec3 p);
    void set_local_rotation(Quat q);
    void set_local_euler_angles(Vec3 degrees) { set_local_rotation(Quat::euler(degrees)); }
    void set_local_scale(Vec3 s);

    // World transform.
    Vec3 position() const;
    Quat rotation() const;
    Vec3 euler_angles() const { return rotation().euler_angles(); }
    Vec3 lossy_scale() const;
    void set_position(Vec3 p);
    void set_rotation(Quat q);
    void set_euler_angles(Vec3 degrees) { set_rotation(Quat::euler(degrees)); }
    Vec3 forward() const { return rotation() * Vec3{0, 0, 1}; }
    Vec3 right() const { return rotation() * Vec3{1, 0, 0}; }
    Vec3 up() const { return rotation() * Vec3{0, 1, 0}; }
    Vec3 transform_point(Vec3 local) const;
    Vec3 inverse_transform_point(Vec3 world) const;
    void translate(Vec3 world_delta) { set_position(position() + world_delta); }
    void look_at(Vec3 world_target);
    // Bumped whenever this object's world transform may have changed (physics uses it
    // to move bodies of teleported objects).
    std::uint64_t transform_version() const { return transform_version_; }

    // Hierarchy.
    GameObject* parent() const { return parent_; }
    GameObject& root();
    // Moves this object under parent (nullptr: a root of its scene). By default keeps
    // its world placement.
    void set_parent(GameObject* parent, bool keep_world = true);
    std::size_t child_count() const { return children_.size(); }
    GameObject& child(std::size_t i) const { return *children_[i]; }
    const std::vector<std::unique_ptr<GameObject>>& children() const { return children_; }
    std::size_t sibling_index() const;
    // Moves this object to position index among its siblings (clamped to the last);
    // earlier siblings draw first, so behind later ones.
    void set_sibling_index(std::size_t index);
    // Appends a detached tree as the last child while this object is itself still
    // being built outside every scene; no lifecycle runs.
    void add_child_detached(std::unique_ptr<GameObject> child);
    // Puts a detached tree in the place of child i, likewise before any lifecycle ran;
    // the old child goes without one.
    void replace_child_detached(std::size_t i, std::unique_ptr<GameObject> child);
    // A descendant by "a/b/c" path of names.
    GameObject* find(std::string_view path) const;
    bool is_descendant_of(const GameObject& ancestor) const;
    std::string path() const;

    // Components.
    template <class T, class... Args>
    T& add_component(Args&&... args);
    Component& add_component(std::unique_ptr<Component> c, PhaseMask phases);
    template <class T>
    T* get_component() const;
    template <class T>
    void get_components(std::vector<T*>& out) const;
    template <class T>
    T* get_component_in_children(bool include_inactive = false) const;
    template <class T>
    T* get_component_in_parent() const;
    Component* get_component(std::string_view type_name) const;
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

private:
    friend class World;
    friend class Scene;

    void mark_transform_changed();
    void update_activation(bool parent_active);
    // The whole subtree: a descendant left naming another scene would be put back among
    // that scene's roots, freed or not, when it is later unparented.
    void set_scene(Scene* scene);

    World* world_;
    Scene* scene_ = nullptr;
    std::string name_;
    std::string tag_ = "Untagged";
    std::string deferred_template_;
    int layer_ = 0;
    int file_id_ = 0;
    bool active_self_ = true;
    bool active_in_hierarchy_ = false;
    bool destroying_ = false;
    bool in_world_ = false;  ///< Lifecycle runs only once the object is placed in a scene.
    Vec3 local_position_;
    Quat local_rotation_;
    Vec3 local_scale_{1, 1, 1};
    std::uint64_t transform_version_ = 1;
    GameObject* parent_ = nullptr;
    std::vector<std::unique_ptr<GameObject>> children_;
    std::vector<std::unique_ptr<Component>> components_;
};

template <class T, class... Args>
T& GameObject::add_component(Args&&... args) {
    ensure_registered<T>();
    auto c = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *c;
    add_component(std::move(c), phase_mask_of<T>());
    return ref;
}

template <class T>
T* GameObject::get_component() const {
    for (const auto& c : components_)
        if (!c->state_.destroying)
            if (T* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
}

template <class T>
void GameObject::get_components(std::vector<T*>& out) const {
    for (const auto& c : components_)
        if (!c->state_.destroying)
            if (T* t = dynamic_cast<T*>(c.get())) out.push_back(t);
}

template <class T>
T* GameObject::get_component_in_children(bool include_inactive) const {
    if (!include_inactive && !active_in_hierarchy_) return nullptr;
    if (T* t = get_component<T>()) return t;
    for (const auto& ch : children_)
        if (T* t = ch->get_component_in_children<T>(include_inactive)) return t;
    return nullptr;
}

template <class T>
T* GameObject::get_component_in_parent() const {
    for (const GameObject* o = this; o; o = o->parent_)
        if (T* t = o->get_component<T>()) return t;
    return nullptr;
}

// Every component's own check in the tree, as "origin: problem"; fallback stands for
// the origin of components made in code.
void check_components(const GameObject& root, const std::string& fallback, std::vector<std::string>& problems);

}  // namespace qs
