/*
 * Runs the world's scenes, objects and frame loop. Requests made during a frame (loads,
 * destructions, delayed calls, first starts) are mostly queued and carried out at fixed points of
 * frame(), so callbacks can ask for them while lists are being walked. The queues and phase lists
 * hold handles instead of pointers, and a handle that no longer resolves is skipped. Objects are
 * owned by their parent or by a scene's root list. They are built or cloned detached, then place()
 * or switch_scene() gives them a scene and wakes them, and destroy_now() delivers the closing
 * callbacks before the owner frees them.
 */
#include "engine/core/world.h"

#include <algorithm>
#include <unordered_map>

#include "engine/core/log.h"
#include "engine/core/registry.h"
#include "engine/core/single_instance.h"
#include "engine/core/trace.h"
#include "engine/core/value.h"

namespace qs {

namespace {

struct Registered {
    SystemOrder order;
    World::SystemFactory make;
};

// Filled before main by the engine modules linked in; read-only once worlds are made.
std::vector<Registered>& registered_systems() {
    // A function-local static is constructed on the first call, so modules can register from their
    // own static initialisers whatever order those run in.
    static std::vector<Registered> list;
    return list;
}

}  // namespace

World::World(std::uint64_t seed)
    : persistent_(std::make_unique<Scene>("DontDestroyOnLoad", -1)), active_(std::make_unique<Scene>("Untitled", -1)),
      random_(seed) {
    // What a new run traces before its first frame happened at its start, not at the
    // time of the world before it.
    Trace::set_clock(0, 0);
    updaters_.reserve(256);
    late_updaters_.reserve(64);
    fixed_updaters_.reserve(64);
    start_queue_.reserve(256);
    start_batch_.reserve(256);
    routines_.reserve(256);
    // Runs last in the constructor, since each factory receives this world and may already use its
    // scenes or set a service on it.
    for (const Registered& r : registered_systems()) install_system(r.order, r.make(*this));
}

// The constant result lets a module register from the initialiser of a static variable. Worlds
// that already exist are not touched, because the list is read in the constructor.
bool World::register_system(SystemOrder order, SystemFactory make) {
    registered_systems().push_back({order, make});
    return true;
}

void World::install_system(SystemOrder order, std::unique_ptr<WorldSystem> system) {
    // Inserting before the first greater order keeps the list sorted and leaves equal orders in
    // order of arrival. With physics and audio installed, navigation goes between them, and a
    // second physics system goes right after the first.
    auto at = std::find_if(systems_.begin(), systems_.end(), [&](const Installed& i) { return i.order > order; });
    systems_.insert(at, Installed{order, std::move(system)});
}

World::~World() {
    // Tear down with the full lifecycle so components can unregister from systems.
    quitting_ = true;
    // The active scene goes first, so its components can still reach persistent objects in their
    // closing callbacks.
    for (Scene* s : {active_.get(), persistent_.get()}) {
        for (auto& root : s->roots_) destroy_now(*root);
        s->roots_.clear();
    }
    routines_.stop_all();
    templates_.clear();
    // Systems go after the objects, whose callbacks above may still look them up. From here on the
    // bare pointers that services_ holds to systems made by register_service_system no longer
    // point to anything.
    systems_.clear();
    InstanceSlot::clear_world(*this);
}

// ---- scenes

void World::add_scene(SceneEntry entry) { catalog_.push_back(std::move(entry)); }

// The pointer leads into catalog_, and loads_ keeps such pointers until the end of a frame. Adding
// a scene can move the entries, so register scenes before asking for loads. With duplicate names
// the first one added is found.
const SceneEntry* World::scene_entry(std::string_view name) const {
    for (const auto& e : catalog_)
        if (e.name == name) return &e;
    return nullptr;
}

namespace {
// Every way of asking for a scene says the same when the build lacks it.
void not_in_build(std::string_view name) {
    Log::error("Scene '" + std::string(name) + "' couldn't be loaded: it is not in the build");
}
void not_in_build(int build_index) {
    Log::error("Scene with build index " + std::to_string(build_index) + " couldn't be loaded: not in the build");
}
}  // namespace

// Entries that were given no index share the default -1, so asking for -1 finds the first of
// those.
const SceneEntry* World::scene_entry(int build_index) const {
    for (const auto& e : catalog_)
        if (e.build_index == build_index) return &e;
    return nullptr;
}

bool World::load_scene(std::string_view name) {
    const SceneEntry* e = scene_entry(name);
    if (!e) {
        not_in_build(name);
        return false;
    }
    // Only queued: process_loads() does the switch at the end of a frame. True therefore means
    // that the scene is known, not that it opened.
    loads_.push_back({e, nullptr});
    return true;
}

bool World::load_scene(int build_index) {
    const SceneEntry* e = scene_entry(build_index);
    if (!e) {
        not_in_build(build_index);
        return false;
    }
    loads_.push_back({e, nullptr});
    return true;
}

std::shared_ptr<AsyncLoad> World::load_scene_async(std::string_view name) {
    auto op = std::make_shared<AsyncLoad>();
    op->scene_name = std::string(name);
    const SceneEntry* e = scene_entry(name);
    if (!e) {
        not_in_build(name);
        // An unknown scene yields an operation that is already done as well as failed, so a caller
        // waiting for done does not wait forever.
        op->failed = true;
        op->done = true;
        return op;
    }
    loads_.push_back({e, op});
    return op;
}

bool World::open_scene_now(std::string_view name) {
    const SceneEntry* e = scene_entry(name);
    if (!e) {
        not_in_build(name);
        return false;
    }
    // Switches on the spot and frees the open scene's objects, so this must not be called from a
    // callback of a component in that scene. Use load_scene there.
    switch_scene(*e);
    return active_->name() == e->name;
}

bool World::open_scene_now(int build_index) {
    const SceneEntry* e = scene_entry(build_index);
    if (!e) {
        not_in_build(build_index);
        return false;
    }
    switch_scene(*e);
    return active_->name() == e->name;
}

namespace {
World::FileOpeners& file_openers() {
    static World::FileOpeners openers;
    return openers;
}
}  // namespace

void World::set_file_openers(FileOpeners openers) { file_openers() = openers; }

bool World::build_scene(const SceneEntry& entry, Scene& scene) {
    // A build function takes precedence over a file. An entry with neither is valid and opens as
    // an empty scene.
    if (entry.build) return entry.build(*this, scene);
    if (entry.file.empty()) return true;
    if (!file_openers().scene_file) {
        Log::error("scene '" + entry.name + "' names the file '" + entry.file + "', but no scene-file reader is linked");
        return false;
    }
    return file_openers().scene_file(*this, scene, entry.file);
}

void World::switch_scene(const SceneEntry& entry) {
    // Build the new scene first, detached, so a refused file leaves the open one alone.
    auto next = std::make_unique<Scene>(entry.name, entry.build_index);
    Scene* previous_active = active_.get();
    if (!build_scene(entry, *next)) {
        Log::error("Scene '" + entry.name + "' was refused; staying in '" + previous_active->name() + "'");
        // Whatever was built goes without a lifecycle.
        next->roots_.clear();
        return;
    }
    // Systems are told while the old objects still exist, before the first of them gets its
    // disable and destroy callbacks.
    for (auto& s : systems_) s.system->scene_unloading(*this, *active_);
    for (auto& root : active_->roots_) destroy_now(*root);
    active_->roots_.clear();
    active_ = std::move(next);
    // Set before the new objects wake, so scene_time() already reads 0 in their first callbacks.
    scene_opened_at_ = time_;
    Trace::event("scene").str("name", active_->name()).integer("index", active_->build_index()).end();
    // Run the lifecycle of the new roots now that they are the active scene's.
    std::vector<GameObject*> roots;
    // Waking an object may create new roots or move one to the persistent scene, which changes
    // roots_. The loops below therefore walk a separate list of pointers, and these stay valid
    // because such a move passes on ownership without moving the object.
    for (auto& r : active_->roots_) roots.push_back(r.get());
    // Every root gets its scene before any root wakes. If the two loops were merged, a root that
    // an earlier callback had moved to the persistent scene would be set back to the active one.
    for (GameObject* r : roots) enter_scene(*r, true, active_.get());
    for (GameObject* r : roots) r->update_activation(true);
    if (on_scene_opened) on_scene_opened(*active_);
}

void World::process_loads() {
    if (loads_.empty()) return;
    // The last synchronous request wins; an asynchronous one waits for its switch.
    for (std::size_t i = 0; i < loads_.size(); ++i) {
        PendingLoad& l = loads_[i];
        if (l.async) {
            if (!l.async->allow_scene_activation) {
                // A load that may not activate yet stays queued at 0.9 and does not block the
                // requests behind it.
                l.async->progress = 0.9f;
                continue;
            }
            l.async->progress = 1.0f;
            // The entry and the operation are copied out first, because l refers into loads_ and
            // clear() destroys it. Clearing before the switch also means that loads requested by
            // the new scene's callbacks stay queued for the next frame.
            const SceneEntry* e = l.entry;
            auto op = l.async;
            loads_.clear();
            switch_scene(*e);
            op->done = true;
            return;
        }
        const SceneEntry* e = l.entry;
        loads_.clear();
        switch_scene(*e);
        return;
    }
}

// Moves the whole tree that object belongs to, since only roots are listed in a scene. A root
// found in no list, such as a detached one, is left as it is.
void World::dont_destroy_on_load(GameObject& object) {
    GameObject& root = object.root();
    if (root.scene_ == persistent_.get()) return;
    auto& list = root.scene_ ? root.scene_->roots_ : active_->roots_;
    auto it = std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == &root; });
    if (it == list.end()) return;
    auto owned = std::move(*it);
    list.erase(it);
    owned->set_scene(persistent_.get());
    persistent_->roots_.push_back(std::move(owned));
}

// ---- objects

GameObject& World::create_object(std::string name, GameObject* parent) {
    return place(create_detached(std::move(name)), parent);
}

std::unique_ptr<GameObject> World::create_detached(std::string name) {
    return std::make_unique<GameObject>(*this, std::move(name));
}

void World::enter_scene(GameObject& o, bool in_world, Scene* scene) {
    o.in_world_ = in_world;
    o.scene_ = scene;
    for (auto& c : o.children_) enter_scene(*c, in_world, scene);
}

GameObject& World::place(std::unique_ptr<GameObject> object, GameObject* parent, Scene* scene) {
    GameObject& ref = *object;
    // A parent decides the scene, and the scene argument counts only for a root.
    Scene* target = parent ? parent->scene_ : (scene ? scene : active_.get());
    ref.parent_ = parent;
    enter_scene(ref, true, target);
    if (parent) parent->children_.push_back(std::move(object));
    else target->roots_.push_back(std::move(object));
    ref.mark_transform_changed();
    // Comes after the object is in its owner's list and has its scene, since activation may run
    // callbacks that look it up. Under an inactive parent the tree is told false.
    ref.update_activation(parent ? parent->active_in_hierarchy() : true);
    return ref;
}

void World::add_root_detached(Scene& scene, std::unique_ptr<GameObject> object) {
    object->parent_ = nullptr;
    object->scene_ = &scene;
    scene.roots_.push_back(std::move(object));
}

namespace {

// Copies references: inside the copied tree they point to the copies, outside they stay.
class CopyContext : public FieldContext {
public:
    std::unordered_map<std::uint32_t, Object*> remap;  // original slot index -> copy

    // This is where a reference switches to the copy. A target outside the copied tree is looked
    // up by its handle and stays the original, or becomes null if it is gone.
    Object* resolve(const Value& ref) override {
        auto it = remap.find(ref.ref_id.index);
        if (it != remap.end()) return it->second;
        Object* o = HandleTable::get().resolve(ref.ref_id);
        return o;
    }
    // Stores the original's handle even for a target inside the copied tree. The swap happens
    // later, when resolve() reads the value back.
    void write_ref(Value& out, const Object* target) override {
        if (!target) {
            out = Value{};
            return;
        }
        out = Value{};
        out.kind = Value::Kind::ref;
        out.ref_id = target->handle();
    }
    void error(int, const std::string& message) override { Log::error("Copy: " + message); }
};

}  // namespace

std::unique_ptr<GameObject> World::clone_detached(const GameObject& original) { return clone_tree(original, nullptr); }

// Works in two passes: the first makes all objects and components and records original and copy in
// remap, the second copies the fields. One pass would not do, because a field may refer to an
// object that comes later in the tree. Returns null when into is given, since the caller already
// owns that root.
std::unique_ptr<GameObject> World::clone_tree(const GameObject& original, GameObject* into) {
    CopyContext ctx;
    ctx.world = this;
    std::vector<std::pair<const Component*, Component*>> pairs;
    std::function<GameObject*(const GameObject&, GameObject*, std::unique_ptr<GameObject>&)> copy_tree =
        [&](const GameObject& src, GameObject* target, std::unique_ptr<GameObject>& made_here) {
        GameObject* dst = target;
        // Only a newly made object takes the name, active flag and deferred template of its
        // source. A given target keeps its own but takes the tag, layer, file id and local
        // transform below.
        if (!dst) {
            made_here = create_detached(src.name());
            dst = made_here.get();
            dst->active_self_ = src.active_self_;
            dst->deferred_template_ = src.deferred_template_;
        }
        dst->tag_ = src.tag_;
        dst->layer_ = src.layer_;
        dst->file_id_ = src.file_id_;
        dst->local_position_ = src.local_position_;
        dst->local_rotation_ = src.local_rotation_;
        dst->local_scale_ = src.local_scale_;
        ctx.remap[src.handle().index] = dst;
        for (const auto& c : src.components_) {
            const ComponentRegistry::Entry* e = ComponentRegistry::get().find(c->type_name());
            if (!e) {
                Log::error(std::string("Copy: component type '") + c->type_name() + "' is not registered");
                // An unregistered type costs the copy that one component, and the rest of the tree
                // is still copied.
                continue;
            }
            auto made = e->make();
            made->object_ = dst;
            // The phases come from the registry and must be set before component_added(), which
            // picks the update lists by them.
            made->phases_ = e->phases;
            made->enabled_ = c->enabled_;
            made->origin_ = c->origin_;
            ctx.remap[c->handle().index] = made.get();
            pairs.emplace_back(c.get(), made.get());
            dst->components_.push_back(std::move(made));
        }
        for (const auto& ch : src.children_) {
            std::unique_ptr<GameObject> child;
            copy_tree(*ch, nullptr, child);
            child->parent_ = dst;
            dst->children_.push_back(std::move(child));
        }
        return dst;
    };
    std::unique_ptr<GameObject> root;
    copy_tree(original, into, root);
    for (auto& [src, dst] : pairs) {
        Value v = Value::make_record();
        Fields w(Fields::Mode::write, v, ctx, src->type_name());
        // One non-const fields() serves both directions, hence the cast. In write mode it fills v
        // from the original, and the same call on the copy then reads v back.
        const_cast<Component*>(src)->fields(w);
        Fields r(Fields::Mode::read, v, ctx, dst->type_name());
        dst->fields(r);
        // This also lists components of detached copies and templates. run_phase() passes over
        // them because they have not been started.
        component_added(*dst);
    }
    return root;
}

bool World::build_deferred(GameObject& slot) {
    const std::string key = std::move(slot.deferred_template_);
    // Emptied before the template is opened, so a slot whose template is refused does not try
    // again at its next activation. The explicit clear is needed because a moved-from string has
    // no guaranteed content.
    slot.deferred_template_.clear();
    const GameObject* proto = file_openers().template_file ? file_openers().template_file(*this, key) : nullptr;
    if (!proto) {
        Log::error("'" + slot.path() + "' stays empty: its template '" + key + "' was refused");
        return false;
    }
    clone_tree(*proto, &slot);
    // The slot already has its scene, but its new children were made detached and need theirs.
    // Waking them is left to the activation that called this.
    for (auto& c : slot.children_) enter_scene(*c, slot.in_world_, slot.scene_);
    slot.mark_transform_changed();
    return true;
}

GameObject& World::instantiate(const GameObject& original, GameObject* parent) {
    return place(clone_detached(original), parent);
}

GameObject& World::instantiate(const GameObject& original, Vec3 position, Quat rotation, GameObject* parent) {
    auto copy = clone_detached(original);
    GameObject* raw = copy.get();
    // Place it where asked before its components wake up.
    if (parent) {
        raw->local_position_ = parent->inverse_transform_point(position);
        // Takes the parent's turn out of the requested one. If both are the same 90 degree turn,
        // the local rotation comes out as identity. Normalising removes rounding drift.
        raw->local_rotation_ = (parent->rotation().conjugate() * rotation).normalized();
    } else {
        raw->local_position_ = position;
        raw->local_rotation_ = rotation;
    }
    return place(std::move(copy), parent);
}

void World::add_template(std::string key, std::unique_ptr<GameObject> prototype) {
    templates_[std::move(key)] = std::move(prototype);
}

bool World::template_refused(std::string_view key) const {
    auto it = templates_.find(std::string(key));
    // A null prototype under a key marks a refusal. find_template() returns null both for that and
    // for an unknown key, so this is how to tell them apart.
    return it != templates_.end() && !it->second;
}

const GameObject* World::find_template(std::string_view key) const {
    auto it = templates_.find(std::string(key));
    return it == templates_.end() ? nullptr : it->second.get();
}

void World::destroy(GameObject& object, float delay) {
    if (object.destroying_) return;
    if (delay > 0) {
        // A delayed object is not marked yet, so until its time comes look-ups find it and an
        // immediate destroy still works.
        delayed_destroy_.push_back({object.handle(), delay, frame_});
        return;
    }
    // The whole tree is marked at once, so look-ups skip it for the rest of the frame, while
    // freeing waits for run_destructions(). The mark also keeps a second request from queuing it
    // again.
    std::function<void(GameObject&)> mark = [&](GameObject& o) {
        o.destroying_ = true;
        for (auto& c : o.children_) mark(*c);
    };
    mark(object);
    pending_destroy_.push_back(object.handle());
}

void World::destroy(Component& component) {
    if (component.state_.destroying) return;
    component.state_.destroying = true;
    pending_component_destroy_.push_back(component.handle());
}

// Delivers disable and destroy callbacks to a whole tree (children first for destroy).
void World::destroy_now(GameObject& object) {
    object.destroying_ = true;
    if (object.active_in_hierarchy_) {
        object.active_in_hierarchy_ = false;
        routines_.stop_object(object.handle());
        // The loops go by index and read the size each time, so a component added by a callback
        // cannot invalidate them.
        for (std::size_t i = 0; i < object.components_.size(); ++i) {
            Component& c = *object.components_[i];
            if (c.state_.enable_delivered) {
                c.state_.enable_delivered = false;
                c.on_disable();
            }
        }
    }
    // Repeated outside the branch for objects that were already inactive, and for routines that an
    // on_disable above has started.
    routines_.stop_object(object.handle());
    for (std::size_t i = 0; i < object.children_.size(); ++i) destroy_now(*object.children_[i]);
    for (std::size_t i = 0; i < object.components_.size(); ++i) {
        Component& c = *object.components_[i];
        // A component that was never created gets no on_destroy, and one already marked is skipped
        // so that it is not told twice.
        if (c.state_.created && !c.state_.destroying) {
            c.state_.destroying = true;
            c.on_destroy();
        }
        c.state_.destroying = true;
    }
}

void World::destroy_component_now(Component& c) {
    if (c.state_.enable_delivered) {
        c.state_.enable_delivered = false;
        c.on_disable();
    }
    routines_.stop_component(c.handle());
    if (c.state_.created) c.on_destroy();
    GameObject& o = c.object();
    auto it = std::find_if(o.components_.begin(), o.components_.end(), [&](const auto& p) { return p.get() == &c; });
    // Erasing frees the component, so c must not be used after this. Its handles in the update
    // lists stay behind until compact() removes them.
    if (it != o.components_.end()) o.components_.erase(it);
}

void World::run_destructions(double dt) {
    if (!delayed_destroy_.empty()) {
        for (auto& d : delayed_destroy_) {
            // Like a delayed call, counted from the frame after the one it was asked in.
            if (d.queued_in < frame_) d.remaining -= dt;
            // The margin absorbs rounding. A delay of 0.1f is slightly more than 0.1, so after
            // five steps of 0.02 about 1.5e-9 is left; without the margin it would last a sixth
            // frame. destroy() here only marks and queues, so the object goes in the last loop of
            // this same call.
            if (d.remaining <= 1e-6)
                if (auto* o = static_cast<GameObject*>(HandleTable::get().resolve(d.object))) destroy(*o);
        }
        std::erase_if(delayed_destroy_, [](const DelayedDestroy& d) {
            return d.remaining <= 1e-6 || !HandleTable::get().resolve(d.object);
        });
    }
    // Single components go before whole objects, because destroy_now() skips on_destroy for a
    // component that is already marked.
    while (!pending_component_destroy_.empty()) {
        HandleId id = pending_component_destroy_.back();
        pending_component_destroy_.pop_back();
        if (auto* c = static_cast<Component*>(HandleTable::get().resolve(id))) destroy_component_now(*c);
    }
    // Destroying may ask for more destruction; keep going until nothing is left.
    while (!pending_destroy_.empty()) {
        HandleId id = pending_destroy_.back();
        pending_destroy_.pop_back();
        auto* o = static_cast<GameObject*>(HandleTable::get().resolve(id));
        // If a child was queued and then its parent, the parent is taken first from the back and
        // frees both. The child's handle then resolves to null and is skipped.
        if (!o) continue;
        destroy_now(*o);
        auto& list = o->parent_ ? o->parent_->children_ : o->scene_->roots_;
        auto it = std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == o; });
        if (it != list.end()) list.erase(it);  // frees the tree
    }
}

// ---- look-ups

GameObject* World::find_with_tag(std::string_view tag) const {
    std::function<GameObject*(const GameObject&)> walk = [&](const GameObject& o) -> GameObject* {
        // An inactive or dying object hides its whole subtree. Otherwise the search is depth
        // first, with a parent tested before its children.
        if (!o.active_in_hierarchy() || o.destroying()) return nullptr;
        if (o.tag() == tag) return const_cast<GameObject*>(&o);
        for (const auto& c : o.children())
            if (GameObject* g = walk(*c)) return g;
        return nullptr;
    };
    for (const Scene* s : {persistent_.get(), active_.get()})
        for (const auto& r : s->roots())
            if (GameObject* g = walk(*r)) return g;
    return nullptr;
}

void World::find_all_with_tag(std::string_view tag, std::vector<GameObject*>& out) const {
    std::function<void(const GameObject&)> walk = [&](const GameObject& o) {
        if (!o.active_in_hierarchy() || o.destroying()) return;
        if (o.tag() == tag) out.push_back(const_cast<GameObject*>(&o));
        for (const auto& c : o.children()) walk(*c);
    };
    for (const Scene* s : {persistent_.get(), active_.get()})
        for (const auto& r : s->roots()) walk(*r);
}

GameObject* World::find(std::string_view path) const {
    auto slash = path.find('/');
    // Without a slash the substring is the whole path. "House/Door/Handle" looks for the root
    // "House" and then asks it for "Door/Handle". If the root exists but the rest does not, the
    // next scene is still tried.
    std::string root_name(path.substr(0, slash));
    for (const Scene* s : {active_.get(), persistent_.get()}) {
        if (GameObject* r = s->find_root(root_name)) {
            if (slash == std::string_view::npos) return r;
            if (GameObject* g = r->find(path.substr(slash + 1))) return g;
        }
    }
    return nullptr;
}

// Counts inactive objects and those waiting for destruction too, but not templates or detached
// trees, which are in no scene.
std::size_t World::object_count() const {
    std::function<std::size_t(const GameObject&)> count = [&](const GameObject& o) {
        std::size_t n = 1;
        for (const auto& c : o.children()) n += count(*c);
        return n;
    };
    std::size_t n = 0;
    for (const Scene* s : {persistent_.get(), active_.get()})
        for (const auto& r : s->roots()) n += count(*r);
    return n;
}

// ---- bookkeeping

void World::component_added(Component& c) {
    if (c.phases_.update) updaters_.push_back(c.handle());
    if (c.phases_.late_update) late_updaters_.push_back(c.handle());
    if (c.phases_.fixed_update) fixed_updaters_.push_back(c.handle());
}

void World::queue_start(Component& c) {
    if (c.state_.started || c.state_.start_queued) return;
    c.state_.start_queued = true;
    start_queue_.push_back(c.handle());
}

void World::schedule_invoke(Component& c, std::string_view method, float delay) {
    invokes_.push_back({c.handle(), std::string(method), delay < 0 ? 0.0 : delay, frame_});
}

void World::cancel_invokes(Component& c, std::string_view method) {
    // Spent entries in run_invokes() have their component cleared, so cancelling from inside a
    // delayed call does not match the call in progress.
    std::erase_if(invokes_, [&](const Invoke& i) { return i.component == c.handle() && (method.empty() || i.method == method); });
}

void World::compact(std::vector<HandleId>& list) {
    std::erase_if(list, [](HandleId id) { return HandleTable::get().resolve(id) == nullptr; });
}

// ---- the frame

void World::run_phase(std::vector<HandleId>& list, void (Component::*fn)()) {
    // The length is fixed at the start, so a component added during the phase waits for the next
    // run of it.
    const std::size_t n = list.size();
    std::size_t dead = 0;
    for (std::size_t i = 0; i < n; ++i) {
        auto* c = static_cast<Component*>(HandleTable::get().resolve(list[i]));
        if (!c) {
            ++dead;
            continue;
        }
        if (c->state_.started && c->active_and_enabled()) (c->*fn)();
    }
    // Compacting waits until more than 32 entries and over a quarter of the list are dead, so it
    // does not happen for each loss. With 400 entries it takes 101 dead ones, with 100 it takes
    // 33.
    if (dead > 32 && dead * 4 > n) compact(list);
}

void World::run_starts() {
    // Components enabled during a start call get theirs in the same phase.
    while (!start_queue_.empty()) {
        // The swap leaves an empty queue for start() to add to while the batch is walked, and both
        // vectors keep their capacity.
        start_batch_.swap(start_queue_);
        for (HandleId id : start_batch_) {
            auto* c = static_cast<Component*>(HandleTable::get().resolve(id));
            if (!c) continue;
            // Cleared before the checks, so a component that was disabled before its start can be
            // queued again when it is enabled.
            c->state_.start_queued = false;
            if (c->state_.started || !c->active_and_enabled()) continue;
            // Set before the call, so queue_start() turns the component away if it is enabled
            // again inside its own start().
            c->state_.started = true;
            c->start();
        }
        start_batch_.clear();
    }
}

void World::run_invokes(double dt) {
    if (invokes_.empty()) return;
    // A call queued during this frame starts counting in the next one, as a routine's
    // wait does: otherwise every delay would end a frame early.
    for (auto& i : invokes_)
        if (i.queued_in < frame_) i.remaining -= dt;
    // Fire in scheduling order; a call may schedule more, which wait for the next frame.
    std::size_t n = invokes_.size();
    // The second bound is needed because a call may cancel others and shrink the list.
    for (std::size_t i = 0; i < n && i < invokes_.size(); ++i) {
        if (invokes_[i].remaining > 1e-6) continue;
        // Handle and name are taken out first, since the call may schedule more and move the
        // vector's storage. The cleared handle marks the entry for removal below.
        HandleId id = invokes_[i].component;
        std::string method = std::move(invokes_[i].method);
        invokes_[i].remaining = -1e9;  // spent
        invokes_[i].component = {};
        if (auto* c = static_cast<Component*>(HandleTable::get().resolve(id)))
            if (!c->object().destroying()) c->call(method);
    }
    std::erase_if(invokes_, [](const Invoke& i) { return i.component == HandleId{}; });
}

void World::frame(double unscaled_dt) {
    if (unscaled_dt < 0) unscaled_dt = 0;
    if (unscaled_dt > kMaxFrameTime) unscaled_dt = kMaxFrameTime;
    // Counted up before anything else runs, so whatever is queued in this frame carries its number
    // and the queued_in tests hold it back until the next.
    ++frame_;
    unscaled_delta_ = unscaled_dt;
    delta_ = unscaled_dt * time_scale_;
    unscaled_time_ += unscaled_dt;
    time_ += delta_;
    routines_.begin_frame(frame_);
    Trace::set_clock(time_, frame_);

    // Fixed steps.
    fixed_accumulator_ += delta_;
    // The remainder carries over: from zero, a frame of 0.05 s runs two steps and keeps 0.01, and
    // another of 0.05 s runs three. The margin keeps rounding from delaying a step that is due. At
    // time scale 0 nothing accumulates, so no new steps come due.
    while (fixed_accumulator_ >= kFixedStep - 1e-9) {
        fixed_accumulator_ -= kFixedStep;
        // While this is set, delta_time() returns the fixed step instead of the frame's time.
        in_fixed_ = true;
        run_phase(fixed_updaters_, &Component::fixed_update);
        for (auto& s : systems_) s.system->fixed_step(*this, kFixedStep);
        in_fixed_ = false;
    }

    // Comes after the fixed steps, so a component not yet started gets no fixed update in this
    // frame.
    run_starts();
    run_phase(updaters_, &Component::update);
    for (auto& s : systems_) s.system->after_update(*this, delta_);
    run_invokes(delta_);
    routines_.tick(delta_);
    run_starts();  // components made by routines start before their first late update
    run_phase(late_updaters_, &Component::late_update);
    for (auto& s : systems_) s.system->late_step(*this, delta_);
    // Freeing objects and replacing the scene come last, when no phase is walking components any
    // more.
    run_destructions(delta_);
    process_loads();
}

void World::quit() {
    if (quitting_) return;
    quitting_ = true;
    std::vector<Component*> all;
    // Inactive components are included, and the created test below leaves out those that were
    // never woken.
    find_components<Component>(all, true);
    for (Component* c : all)
        if (c->state_.created) c->on_application_quit();
}

void World::set_focus(bool focused) {
    if (focused == focused_) return;
    focused_ = focused;
    std::vector<Component*> all;
    find_components<Component>(all);
    // Handles: a component may destroy others (or itself) when told.
    std::vector<Ref<Component>> live(all.begin(), all.end());
    for (auto& c : live)
        if (c && c->active_and_enabled()) c->on_application_focus(focused);
}

}  // namespace qs
