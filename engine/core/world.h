#pragma once
// The world: scenes, objects, the frame loop, time, randomness and services.
//
// One frame, in order:
//   1. fixed steps (0.02 s of scaled time each, as many as the frame's scaled time
//      calls for): fixed updates, then the systems' fixed step (physics moves the
//      bodies, steps, and calls the trigger and contact callbacks it produced);
//   2. first-frame calls of new components;
//   3. frame updates: game code, animators, tweens, character motors (input was read
//      into the InputState by the app before the frame);
//   4. the systems' after-update step: navigation walks its agents to the
//      destinations set in 3 and moves their kinematic bodies (swept at the next
//      fixed step), then audio mixes what 3 started;
//   5. delayed calls and timed routines; first-frame calls of what they made;
//   6. late updates (cameras, figure poses), then the systems' late step;
//   7. pending destructions, then a pending scene change.
// Drawing is the app's, after frame(): it reads the draw system, filled in 6.
//
// Systems are installed when the world is made, in SystemOrder, and every hook runs
// them in that order; looking one up (system<T>(), a system's of()) never makes one.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/core/routine_scheduler.h"
#include "engine/core/scene.h"

namespace qs {

class World;

// Where a system stands among the others, in the order of the frame above.
enum class SystemOrder : std::uint8_t {
    physics,     ///< fixed steps: bodies, colliders, callbacks
    navigation,  ///< after the frame updates: agents walk and move their bodies
    audio,       ///< after navigation: the mixer hears what the frame started
    drawing,     ///< materials and the draw list; no hook, read after the frame
    background,  ///< after the frame updates: work done beside the frames comes back
};

// Engine modules that run in the frame loop (physics, navigation, audio, drawing).
class WorldSystem {
public:
    virtual ~WorldSystem() = default;
    virtual void fixed_step(World&, double /*dt*/) {}
    virtual void after_update(World&, double /*scaled_dt*/) {}
    virtual void late_step(World&, double /*scaled_dt*/) {}
    // A scene is about to be torn down (objects still exist).
    virtual void scene_unloading(World&, Scene&) {}
};

// How a scene is built: by the data loader from a file, or by code (tests).
struct SceneEntry {
    std::string name;
    int build_index = -1;
    std::string file;                               ///< content file, if any
    std::function<bool(World&, Scene&)> build;      ///< builds the scene; false refuses it
};

class World {
public:
    explicit World(std::uint64_t seed = 1);
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // ---- scenes
    void add_scene(SceneEntry entry);
    const SceneEntry* scene_entry(std::string_view name) const;
    const SceneEntry* scene_entry(int build_index) const;
    Scene& active_scene() { return *active_; }
    Scene& persistent_scene() { return *persistent_; }
    // Replaces the active scene at the end of this frame. False for an unknown scene.
    bool load_scene(std::string_view name);
    bool load_scene(int build_index);
    // Opens a scene now (start-up and tests); false if unknown or refused.
    bool open_scene_now(std::string_view name);
    bool open_scene_now(int build_index);
    std::shared_ptr<AsyncLoad> load_scene_async(std::string_view name);
    void dont_destroy_on_load(GameObject& object);
    // Called with every scene that has opened.
    std::function<void(Scene&)> on_scene_opened;

    // ---- objects
    // A new object, active, at the root of the active scene or under parent.
    GameObject& create_object(std::string name, GameObject* parent = nullptr);
    // A new object outside every scene: no lifecycle runs until it is placed.
    std::unique_ptr<GameObject> create_detached(std::string name);
    // Puts a detached object tree under parent (or at the root of scene, by default the
    // active one) and runs its lifecycle.
    GameObject& place(std::unique_ptr<GameObject> object, GameObject* parent, Scene* scene = nullptr);
    // Adds a detached tree to a scene that is still being built; its lifecycle runs
    // when the scene opens.
    void add_root_detached(Scene& scene, std::unique_ptr<GameObject> object);
    // A deep copy of original with its components; references inside the copied tree
    // point to the copies. Placed under parent, or at the root of the active scene.
    GameObject& instantiate(const GameObject& original, GameObject* parent = nullptr);
    GameObject& instantiate(const GameObject& original, Vec3 position, Quat rotation, GameObject* parent = nullptr);
    // A detached deep copy (no lifecycle), for templates.
    std::unique_ptr<GameObject> clone_detached(const GameObject& original);
    // Builds a slot's deferred template into it (see GameObject::deferred_template),
    // without running the lifecycle; false, leaving it empty, when the template is
    // refused. Activating the slot calls this.
    bool build_deferred(GameObject& slot);
    void destroy(GameObject& object, float delay = 0);
    void destroy(Component& component);

    // Templates loaded from content files, kept outside every scene.
    void add_template(std::string key, std::unique_ptr<GameObject> prototype);
    const GameObject* find_template(std::string_view key) const;
    // Whether a template was asked for before and refused (so it is reported once).
    bool template_refused(std::string_view key) const;

    // How every world opens the files it is asked for: a scene entry's file, and a
    // template deferred until its slot is first activated. The scene-file reader installs
    // itself when the program starts, so the world names no file format.
    struct FileOpeners {
        bool (*scene_file)(World&, Scene&, const std::string& file) = nullptr;
        const GameObject* (*template_file)(World&, const std::string& file) = nullptr;
    };
    static void set_file_openers(FileOpeners openers);

    // ---- look-ups (persistent scene first, then the active one, in load order)
    template <class T>
    T* find_component() const;
    template <class T>
    void find_components(std::vector<T*>& out, bool include_inactive = false) const;
    GameObject* find_with_tag(std::string_view tag) const;
    void find_all_with_tag(std::string_view tag, std::vector<GameObject*>& out) const;
    GameObject* find(std::string_view path) const;  ///< "Root/child/grandchild"

    // ---- the frame
    void frame(double unscaled_dt);
    void quit();  ///< Sends on_application_quit to every component.
    // Sends on_application_focus to every active component, when the focus changes.
    void set_focus(bool focused);
    bool focused() const { return focused_; }
    bool quitting() const { return quitting_; }
    // The game asks to end the program (an exit button); the app's loop stops.
    void request_exit() { exit_requested_ = true; }
    bool exit_requested() const { return exit_requested_; }

    // ---- time
    static constexpr double kFixedStep = 0.02;
    static constexpr double kMaxFrameTime = 1.0 / 3.0;
    double time() const { return time_; }                   ///< Scaled seconds since start.
    double unscaled_time() const { return unscaled_time_; }
    double delta_time() const { return in_fixed_ ? kFixedStep : delta_; }
    double unscaled_delta_time() const { return unscaled_delta_; }
    double time_scale() const { return time_scale_; }
    void set_time_scale(double s) { time_scale_ = s < 0 ? 0 : s; }
    std::int64_t frame_count() const { return frame_; }
    // Seconds since the active scene opened (scaled), for scripts of --scene runs.
    double scene_time() const { return time_ - scene_opened_at_; }

    // The global output volume (0..1); the audio device reads it.
    float volume() const { return volume_; }
    void set_volume(float v) { volume_ = v < 0 ? 0 : (v > 1 ? 1 : v); }

    Random& random() { return random_; }
    RoutineScheduler& routines() { return routines_; }

    // ---- systems and services
    // Makes a system for a world; it may set itself as a service.
    using SystemFactory = std::unique_ptr<WorldSystem> (*)(World&);
    // Every world made after this call installs one from make, at its place in order
    // (after those of the same order registered before). Engine modules register
    // theirs once, beside the system's code.
    static bool register_system(SystemOrder order, SystemFactory make);
    // The same for a system that the world's components reach as the service S.
    template <class S>
    static bool register_service_system(SystemOrder order) {
        return register_system(order, [](World& world) {
            auto sys = std::make_unique<S>();
            world.set_service<S>(sys.get());
            return std::unique_ptr<WorldSystem>(std::move(sys));
        });
    }
    // Installs a system the app makes itself (the audio device's), at its place in order.
    template <class T>
    T& install(SystemOrder order, std::unique_ptr<T> system);
    // The installed system of type T, or null; never makes one.
    template <class T>
    T* system() const;
    template <class T>
    void set_service(T* service) {
        services_[std::type_index(typeid(T))] = service;
    }
    template <class T>
    T* service() const {
        auto it = services_.find(std::type_index(typeid(T)));
        return it == services_.end() ? nullptr : static_cast<T*>(it->second);
    }

    // ---- bookkeeping called by objects and components
    void component_added(Component& c);
    void queue_start(Component& c);
    void schedule_invoke(Component& c, std::string_view method, float delay);
    void cancel_invokes(Component& c, std::string_view method);  ///< empty name: all

    std::size_t object_count() const;
    // Objects that became active or inactive in the hierarchy, and components woken, so
    // far: a frame that changes what is live does something new (a collider built or
    // dropped, an effect started), which a steady frame does not.
    std::uint64_t activations() const { return activations_; }
    void count_activation() { ++activations_; }

private:
    std::uint64_t activations_ = 0;
    struct Invoke {
        HandleId component;
        std::string method;
        double remaining;
        std::int64_t queued_in = 0;  ///< Frame in which the call was queued.
    };
    struct DelayedDestroy {
        HandleId object;
        double remaining;
        std::int64_t queued_in = 0;  ///< Frame in which it was asked for.
    };
    struct PendingLoad {
        const SceneEntry* entry = nullptr;
        std::shared_ptr<AsyncLoad> async;
    };

    // Copies original's tree; into, when given, becomes the copy of its root.
    std::unique_ptr<GameObject> clone_tree(const GameObject& original, GameObject* into);
    // Sets where a tree lives, down to its leaves.
    static void enter_scene(GameObject& o, bool in_world, Scene* scene);
    template <class T>
    static T* find_in(const GameObject& o, bool include_inactive);
    template <class T>
    static void collect_in(const GameObject& o, std::vector<T*>& out, bool include_inactive);
    void run_phase(std::vector<HandleId>& list, void (Component::*fn)());
    void run_starts();
    void run_invokes(double dt);
    void run_destructions(double dt);
    void destroy_now(GameObject& object);
    void destroy_component_now(Component& c);
    void switch_scene(const SceneEntry& entry);
    bool build_scene(const SceneEntry& entry, Scene& scene);
    void process_loads();
    void compact(std::vector<HandleId>& list);

    std::unique_ptr<Scene> persistent_;
    std::unique_ptr<Scene> active_;
    std::vector<SceneEntry> catalog_;
    std::unordered_map<std::string, std::unique_ptr<GameObject>> templates_;

    std::vector<HandleId> updaters_, late_updaters_, fixed_updaters_;
    std::vector<HandleId> start_queue_, start_batch_;
    std::vector<Invoke> invokes_;
    std::vector<HandleId> pending_destroy_;
    std::vector<HandleId> pending_component_destroy_;
    std::vector<DelayedDestroy> delayed_destroy_;
    std::vector<PendingLoad> loads_;
    struct Installed {
        SystemOrder order;
        std::unique_ptr<WorldSystem> system;
    };
    void install_system(SystemOrder order, std::unique_ptr<WorldSystem> system);
    std::vector<Installed> systems_;  // in SystemOrder
    std::unordered_map<std::type_index, void*> services_;

    RoutineScheduler routines_;
    Random random_;
    double time_ = 0, unscaled_time_ = 0, delta_ = 0, unscaled_delta_ = 0;
    double time_scale_ = 1;
    double fixed_accumulator_ = 0;
    double scene_opened_at_ = 0;
    float volume_ = 1;
    std::int64_t frame_ = 0;
    bool in_fixed_ = false;
    bool quitting_ = false;
    bool exit_requested_ = false;
    bool focused_ = true;
};

template <class T>
T* World::find_in(const GameObject& o, bool include_inactive) {
    if (!include_inactive && !o.active_in_hierarchy()) return nullptr;
    if (!o.destroying())
        for (const auto& c : o.components())
            if (!c->state().destroying)
                if (T* t = dynamic_cast<T*>(c.get())) return t;
    for (const auto& ch : o.children())
        if (T* t = find_in<T>(*ch, include_inactive)) return t;
    return nullptr;
}

template <class T>
T* World::find_component() const {
    for (const Scene* s : {persistent_.get(), active_.get()})
        for (const auto& root : s->roots())
            if (T* t = find_in<T>(*root, false)) return t;
    return nullptr;
}

template <class T>
void World::collect_in(const GameObject& o, std::vector<T*>& out, bool include_inactive) {
    if (!include_inactive && !o.active_in_hierarchy()) return;
    if (!o.destroying()) o.get_components<T>(out);
    for (const auto& ch : o.children()) collect_in<T>(*ch, out, include_inactive);
}

template <class T>
void World::find_components(std::vector<T*>& out, bool include_inactive) const {
    for (const Scene* s : {persistent_.get(), active_.get()})
        for (const auto& root : s->roots()) collect_in<T>(*root, out, include_inactive);
}

template <class T>
T& World::install(SystemOrder order, std::unique_ptr<T> system) {
    T& ref = *system;
    install_system(order, std::move(system));
    return ref;
}

template <class T>
T* World::system() const {
    for (const auto& s : systems_)
        if (T* t = dynamic_cast<T*>(s.system.get())) return t;
    return nullptr;
}

}  // namespace qs
