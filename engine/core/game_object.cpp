/*
 * Keeps a tree of owned scene objects, derives world transforms from local ones and delivers
 * component callbacks as objects turn active or inactive. Only local transforms are stored; world
 * values come from walking the parent links, and the transform setters bump a version through the
 * subtree. Activation flows down through update_activation(), which set_active() and set_parent()
 * enter with the parent's state. Its callbacks can change the tree, so flags are read again after
 * them.
 */
#include "engine/core/game_object.h"

#include <algorithm>

#include "engine/core/scene.h"
#include "engine/core/world.h"

namespace qs {

GameObject::GameObject(World& world, std::string name) : world_(&world), name_(std::move(name)) {}

// Children and components go with their object; by then the world has already
// delivered their lifecycle.
GameObject::~GameObject() {
    // Members are destroyed in reverse order of declaration, which would take components_ before
    // children_; clearing by hand makes the children go first.
    children_.clear();
    components_.clear();
}

Scene::~Scene() = default;

GameObject* Scene::find_root(const std::string& name) const {
    for (const auto& r : roots_)
        if (r->name() == name && !r->destroying()) return r.get();
    return nullptr;
}

// ---- transform

void GameObject::mark_transform_changed() {
    ++transform_version_;
    for (auto& c : children_) c->mark_transform_changed();
}

void GameObject::set_local_position(Vec3 p) {
    local_position_ = p;
    mark_transform_changed();
}

void GameObject::set_local_rotation(Quat q) {
    local_rotation_ = q.normalized();
    mark_transform_changed();
}

void GameObject::set_local_scale(Vec3 s) {
    local_scale_ = s;
    mark_transform_changed();
}

Vec3 GameObject::transform_point(Vec3 local) const {
    Vec3 p = local;
    // Each step scales, rotates, then shifts, from this object outward to the root. With position
    // (10, 0, 0), scale 2 and no rotation or parent, local (1, 0, 0) becomes (12, 0, 0).
    for (const GameObject* o = this; o; o = o->parent_)
        p = o->local_position_ + o->local_rotation_ * scale(o->local_scale_, p);
    return p;
}

Vec3 GameObject::position() const { return parent_ ? parent_->transform_point(local_position_) : local_position_; }

Quat GameObject::rotation() const {
    Quat q = local_rotation_;
    for (const GameObject* o = parent_; o; o = o->parent_) q = o->local_rotation_ * q;
    return q;
}

Vec3 GameObject::lossy_scale() const {
    Vec3 s = local_scale_;
    // A component-wise product that ignores rotations, so it is only approximate when a rotated
    // object sits under an unevenly scaled one.
    for (const GameObject* o = parent_; o; o = o->parent_) s = scale(s, o->local_scale_);
    return s;
}

static Vec3 safe_divide(Vec3 a, Vec3 b) {
    // An axis scaled to zero has no inverse; it yields 0 instead of an infinity.
    auto d = [](float x, float y) { return y != 0 ? x / y : 0.0f; };
    return {d(a.x, b.x), d(a.y, b.y), d(a.z, b.z)};
}

Vec3 GameObject::inverse_transform_point(Vec3 world) const {
    // The outermost ancestor is undone first, the reverse of transform_point(): x = 12 there goes
    // back to (12 - 10) / 2 = 1.
    Vec3 p = parent_ ? parent_->inverse_transform_point(world) : world;
    return safe_divide(local_rotation_.conjugate() * (p - local_position_), local_scale_);
}

void GameObject::set_position(Vec3 p) {
    local_position_ = parent_ ? parent_->inverse_transform_point(p) : p;
    mark_transform_changed();
}

void GameObject::set_rotation(Quat q) {
    // The conjugate equals the inverse only for unit quaternions, so stored rotations must stay
    // normalized.
    local_rotation_ = parent_ ? (parent_->rotation().conjugate() * q).normalized() : q.normalized();
    mark_transform_changed();
}

void GameObject::look_at(Vec3 target) {
    Vec3 d = target - position();
    if (d.length_squared() > 1e-12f) set_rotation(Quat::look_rotation(d));
}

// ---- hierarchy

GameObject& GameObject::root() {
    GameObject* o = this;
    while (o->parent_) o = o->parent_;
    return *o;
}

std::size_t GameObject::sibling_index() const {
    // An object with neither parent nor scene has no sibling list; its own children_ stands in,
    // does not contain it, and so gives 0.
    const auto& list = parent_ ? parent_->children_ : (scene_ ? scene_->roots_ : children_);
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == this) return i;
    return 0;
}

void GameObject::set_sibling_index(std::size_t index) {
    auto& list = parent_ ? parent_->children_ : (scene_ ? scene_->roots_ : children_);
    std::size_t from = sibling_index();
    if (from >= list.size() || list[from].get() != this) return;
    index = std::min(index, list.size() - 1);
    auto self = std::move(list[from]);
    list.erase(list.begin() + static_cast<std::ptrdiff_t>(from));
    // index applies after the removal, so it is the final place: moving a to 2 in a, b, c, d gives
    // b, c, a, d.
    list.insert(list.begin() + static_cast<std::ptrdiff_t>(index), std::move(self));
}

GameObject* GameObject::find(std::string_view path) const {
    const GameObject* o = this;
    while (!path.empty() && o) {
        auto slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        const GameObject* next = nullptr;
        // The first live match is taken without backtracking: if it lacks the next part, a later
        // sibling of the same name is not tried. An empty path returns this object.
        for (const auto& c : o->children_)
            if (c->name_ == part && !c->destroying_) {
                next = c.get();
                break;
            }
        o = next;
    }
    return const_cast<GameObject*>(o);
}

bool GameObject::is_descendant_of(const GameObject& ancestor) const {
    for (const GameObject* o = this; o; o = o->parent_)
        if (o == &ancestor) return true;
    return false;
}

std::string GameObject::path() const {
    std::string p = name_;
    for (const GameObject* o = parent_; o; o = o->parent_) p = o->name_ + "/" + p;
    return p;
}

void GameObject::set_scene(Scene* scene) {
    scene_ = scene;
    for (auto& c : children_) c->set_scene(scene);
}

void GameObject::add_child_detached(std::unique_ptr<GameObject> child) {
    child->parent_ = this;
    child->set_scene(scene_);
    children_.push_back(std::move(child));
}

void GameObject::replace_child_detached(std::size_t i, std::unique_ptr<GameObject> child) {
    child->parent_ = this;
    child->set_scene(scene_);
    children_.at(i) = std::move(child);
}

void GameObject::set_parent(GameObject* parent, bool keep_world) {
    // Moving under itself or a descendant would make a cycle of owners cut off from the scene.
    if (parent == parent_ || parent == this || (parent && parent->is_descendant_of(*this))) return;
    Vec3 wp = position();
    Quat wr = rotation();
    std::unique_ptr<GameObject> self;
    // self holds the object while it is in no list; without it the erase would destroy this.
    auto take = [&](std::vector<std::unique_ptr<GameObject>>& list) {
        auto it = std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == this; });
        if (it != list.end()) {
            self = std::move(*it);
            list.erase(it);
        }
    };
    if (parent_) take(parent_->children_);
    else if (scene_) take(scene_->roots_);
    if (!self) return;  // not owned by anything we know: leave it where it is
    parent_ = parent;
    if (parent) {
        if (scene_ != parent->scene_) set_scene(parent->scene_);
        parent->children_.push_back(std::move(self));
    } else {
        scene_->roots_.push_back(std::move(self));
    }
    // Only position and rotation are restored; the local scale stays, so the world scale can
    // change with the parent.
    if (keep_world) {
        set_position(wp);
        set_rotation(wr);
    } else {
        mark_transform_changed();
    }
    // Comes last, so that callbacks see the new links and placement.
    update_activation(parent_ ? parent_->active_in_hierarchy_ : true);
}

// ---- activation and lifecycle

void GameObject::set_active(bool active) {
    if (active_self_ == active) return;
    active_self_ = active;
    update_activation(parent_ ? parent_->active_in_hierarchy_ : true);
}

void GameObject::update_activation(bool parent_active) {
    bool now = in_world_ && parent_active && active_self_ && !destroying_;
    if (now == active_in_hierarchy_) {
        // Nothing changes here, but a child may still differ (when placing a tree).
        if (now)
            for (std::size_t i = 0; i < children_.size(); ++i) children_[i]->update_activation(true);
        return;
    }
    // Built while active_in_hierarchy_ is still false: components added through add_component()
    // are then only stored, and the loop below wakes them with the rest.
    if (now && !deferred_template_.empty()) world_->build_deferred(*this);
    active_in_hierarchy_ = now;
    world_->count_activation();
    if (now) {
        // Indexed, with the size read anew, because a callback may add components and reallocate
        // the vector; the loop stops once a callback deactivates the object.
        for (std::size_t i = 0; i < components_.size() && active_in_hierarchy_; ++i) {
            Component& c = *components_[i];
            if (c.state_.destroying) continue;
            if (!c.state_.created) {
                c.state_.created = true;
                world_->count_activation();
                c.awake();
            }
            // awake() may have disabled the component or deactivated the object, so both are
            // checked again. The delivered flag keeps on_enable() from running twice and lets
            // on_disable() reach only components that had it.
            if (active_in_hierarchy_ && c.enabled_ && !c.state_.enable_delivered) {
                c.state_.enable_delivered = true;
                c.on_enable();
                world_->queue_start(c);
            }
        }
    } else {
        world_->routines().stop_object(handle());
        for (std::size_t i = 0; i < components_.size(); ++i) {
            Component& c = *components_[i];
            if (c.state_.enable_delivered) {
                c.state_.enable_delivered = false;
                c.on_disable();
            }
        }
    }
    // A callback above may have flipped us back; children follow what we are now.
    for (std::size_t i = 0; i < children_.size(); ++i) children_[i]->update_activation(active_in_hierarchy_);
}

Component& GameObject::add_component(std::unique_ptr<Component> c, PhaseMask phases) {
    c->object_ = this;
    c->phases_ = phases;
    Component& ref = *c;
    components_.push_back(std::move(c));
    world_->component_added(ref);
    // On an inactive object nothing runs yet; update_activation() delivers awake() when it first
    // turns active.
    if (active_in_hierarchy_) {
        ref.state_.created = true;
        world_->count_activation();
        ref.awake();
        if (active_in_hierarchy_ && ref.enabled_ && !ref.state_.enable_delivered) {
            ref.state_.enable_delivered = true;
            ref.on_enable();
            world_->queue_start(ref);
        }
    }
    return ref;
}

Component* GameObject::get_component(std::string_view type_name) const {
    for (const auto& c : components_)
        if (!c->state_.destroying && type_name == c->type_name()) return c.get();
    return nullptr;
}

void check_components(const GameObject& root, const std::string& fallback, std::vector<std::string>& problems) {
    std::vector<std::string> own;
    for (const auto& c : root.components()) {
        own.clear();
        c->check(own);
        // Inactive objects are checked too.
        const std::string& where = c->origin().empty() ? fallback : c->origin();
        for (auto& p : own) problems.push_back(where + ": " + p);
    }
    for (const auto& ch : root.children()) check_components(*ch, fallback, problems);
}

}  // namespace qs
