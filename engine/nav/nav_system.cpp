/*
 * Holds a world's navigation mesh and moves the agents on it. A requested build waits until an
 * agent or a query needs it; then the sources' boxes are gathered, the mesh comes from the cache
 * or is built, and the member agents are placed. Each frame, changed settings go to the
 * simulation, it steps, and new poses go to the objects and their bodies. Membership outlasts a
 * mesh: dropping one takes the agents' ids but saves their destinations for the next.
 */
#include "engine/nav/nav_system.h"

#include <algorithm>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/nav/nav_mesh_agent.h"
#include "engine/nav/nav_mesh_source.h"
#include "engine/physics/physics_components.h"

namespace qs {

namespace {

nav::Vec3 to_nav(Vec3 v) { return {v.x, v.y, v.z}; }
Vec3 from_nav(nav::Vec3 v) { return {v.x, v.y, v.z}; }

// A setting missing from this comparison would not reach a running agent when it alone changes.
bool same(const nav::AgentParams& a, const nav::AgentParams& b) {
    return a.radius == b.radius && a.height == b.height && a.speed == b.speed && a.acceleration == b.acceleration &&
           a.angular_speed == b.angular_speed && a.stopping_distance == b.stopping_distance &&
           a.auto_braking == b.auto_braking && a.update_rotation == b.update_rotation;
}

// Only agents join, so a handle that still resolves is the agent that joined.
NavMeshAgent* agent_of(HandleId id) { return static_cast<NavMeshAgent*>(HandleTable::get().resolve(id)); }

// Goes depth first; an inactive or dying object cuts off its whole subtree. Both counts cover only
// sources whose box went in.
void gather(const GameObject& o, nav::NavMeshInput& input, int& sources, int& walkable) {
    if (!o.active_in_hierarchy() || o.destroying()) return;
    std::vector<NavMeshSource*> mine;
    o.get_components<NavMeshSource>(mine);
    for (const NavMeshSource* s : mine) {
        if (!s->enabled()) continue;
        if (!s->add_to(input)) {
            Log::warning("NavMeshSource on '" + o.path() + "' has no box: give it a BoxCollider or a size");
            continue;
        }
        ++sources;
        if (s->kind == NavMeshSource::Kind::walkable) ++walkable;
    }
    for (const auto& ch : o.children()) gather(*ch, input, sources, walkable);
}

}  // namespace

NavSystem::NavSystem(World* world) : world_(world) { members_.reserve(64); }
NavSystem::~NavSystem() = default;

namespace {
[[maybe_unused]] const bool navigation_installed = World::register_system(SystemOrder::navigation, [](World& world) {
    auto sys = std::make_unique<NavSystem>(&world);
    // The service is a plain pointer to the system, whose ownership goes to the caller with the
    // returned unique_ptr; moving that does not change the address.
    world.set_service<NavSystem>(sys.get());
    return std::unique_ptr<WorldSystem>(std::move(sys));
});
}  // namespace

NavSystem& NavSystem::of(World& world) { return *world.service<NavSystem>(); }

// A null root means the whole active scene. On failure no mesh is left, not even the previous one.
bool NavSystem::build_from_scene(World& world, GameObject* root) {
    world_ = &world;
    nav::NavMeshInput input;
    int sources = 0, walkable = 0;
    if (root) {
        gather(*root, input, sources, walkable);
    } else {
        for (const auto& r : world.active_scene().roots()) gather(*r, input, sources, walkable);
    }
    const std::string where = root ? "under '" + root->path() + "'" : "in scene '" + world.active_scene().name() + "'";
    // Obstacles alone give nothing to walk on, so this ends before any voxelising.
    if (walkable == 0) {
        clear();
        Log::warning("No navigation mesh " + where + ": no active walkable NavMeshSource");
        return false;
    }
    if (!finish_build(input)) {
        Log::warning("No navigation mesh " + where + ": " + last_error_);
        return false;
    }
    return true;
}

bool NavSystem::build(const nav::NavMeshInput& input) { return finish_build(input); }

bool NavSystem::finish_build(const nav::NavMeshInput& input) {
    // The agents hold queries on the old mesh: they go first.
    clear();
    // Any build cancels a waiting request, which would otherwise replace this mesh at the next
    // ensure_built().
    pending_ = false;
    std::shared_ptr<nav::NavMesh> mesh = cached_or_built(input);
    if (!mesh) return false;
    mesh_ = std::move(mesh);
    agents_ = std::make_unique<nav::NavAgents>(*mesh_, agents_def);
    place_all();
    return true;
}

namespace {
bool same_params(const nav::NavBuildParams& a, const nav::NavBuildParams& b) {
    return a.cell_size == b.cell_size && a.cell_height == b.cell_height && a.agent_radius == b.agent_radius &&
           a.agent_height == b.agent_height && a.agent_max_climb == b.agent_max_climb &&
           a.agent_max_slope == b.agent_max_slope && a.region_min_size == b.region_min_size &&
           a.region_merge_size == b.region_merge_size && a.edge_max_length == b.edge_max_length &&
           a.edge_max_error == b.edge_max_error && a.detail_sample_distance == b.detail_sample_distance &&
           a.detail_max_error == b.detail_max_error;
}
// Compares the whole geometry exactly, so a level with a single moved box gets its own mesh.
bool same_input(const nav::NavMeshInput& a, const nav::NavMeshInput& b) {
    return a.vertices() == b.vertices() && a.triangles() == b.triangles() && a.surfaces() == b.surfaces();
}
}  // namespace

// Looks up by build_params as well as geometry, so those must be set before the call. Failed
// builds are not cached, but meshes_built_ counts them too.
std::shared_ptr<nav::NavMesh> NavSystem::cached_or_built(const nav::NavMeshInput& input) {
    for (std::size_t i = 0; i < cache_.size(); ++i)
        if (same_params(cache_[i].params, build_params) && same_input(cache_[i].input, input)) {
            // Most recent last, so the level played least lately goes first.
            std::rotate(cache_.begin() + static_cast<std::ptrdiff_t>(i),
                        cache_.begin() + static_cast<std::ptrdiff_t>(i) + 1, cache_.end());
            // The rotation has put the hit at the back: A, B, C with a hit on A is now B, C, A.
            return cache_.back().mesh;
        }
    auto mesh = std::make_shared<nav::NavMesh>();
    ++meshes_built_;
    if (!mesh->build(input, build_params) || mesh->empty()) {
        last_error_ = mesh->error();
        return nullptr;
    }
    if (cache_.size() == kMeshCacheSize) cache_.erase(cache_.begin());
    cache_.push_back({input, build_params, mesh});
    return mesh;
}

void NavSystem::clear() {
    // Without a simulation the agents are left alone, so a second clear() before the next mesh
    // keeps the destinations saved by the first.
    if (agents_) {
        for (HandleId h : members_) {
            NavMeshAgent* a = agent_of(h);
            if (!a || !a->id()) continue;
            // Path and destination are read while the id is still valid; the next lines give it
            // up.
            a->resume = agents_->has_path(a->id());
            a->resume_destination = from_nav(agents_->destination(a->id()));
            a->set_id({});
            a->written = false;
        }
    }
    // The agents hold queries on the mesh, so they are freed before it.
    agents_.reset();
    mesh_.reset();
    built_by_ = {};
}

// Only notes the request. One slot is kept, so a later request replaces one still waiting.
void NavSystem::request_build(GameObject* root, const nav::NavBuildParams& params, HandleId by) {
    pending_ = true;
    pending_whole_scene_ = root == nullptr;
    pending_root_ = root;
    pending_params_ = params;
    pending_by_ = by;
}

void NavSystem::forget(HandleId by) {
    // A mesh from a direct build() has an empty built_by_, which an empty handle would match and
    // so drop.
    if (by == HandleId{}) return;
    if (pending_ && pending_by_ == by) pending_ = false;
    if (built_by_ == by) clear();
}

bool NavSystem::ensure_built() {
    if (!pending_ || !world_) return has_mesh();
    // Reset before the work, so a build that fails is not tried again each frame by
    // after_update().
    pending_ = false;
    GameObject* root = pending_root_.get();
    if (!pending_whole_scene_ && !root) return has_mesh();  // its root went meanwhile
    build_params = pending_params_;
    // Set after the build, because the clear() inside it empties built_by_.
    if (build_from_scene(*world_, root)) built_by_ = pending_by_;
    return has_mesh();
}

// The members are already listed, so add() does not grow members_ while this loop walks it.
void NavSystem::place_all() {
    for (HandleId h : members_)
        if (NavMeshAgent* a = agent_of(h)) add(*a);
}

std::optional<Vec3> NavSystem::nearest_point(Vec3 point) {
    // A query may be the first to need the mesh, so it sets off a waiting build itself.
    ensure_built();
    if (!has_mesh()) return std::nullopt;
    auto p = mesh_->nearest_point(to_nav(point), agents_def.query_half_extents);
    if (!p) return std::nullopt;
    return from_nav(*p);
}

bool NavSystem::find_path(Vec3 from, Vec3 to, std::vector<Vec3>& corners) {
    // Emptied first, so a failed search leaves no corners of an earlier path.
    corners.clear();
    ensure_built();
    if (!has_mesh()) return false;
    std::vector<nav::Vec3> raw;
    if (!mesh_->find_path(to_nav(from), to_nav(to), raw)) return false;
    for (nav::Vec3 v : raw) corners.push_back(from_nav(v));
    return true;
}

void NavSystem::add(NavMeshAgent& agent) {
    // Joins even when there is no mesh yet; place_all() finds it here once one is built.
    if (std::find(members_.begin(), members_.end(), agent.handle()) == members_.end()) members_.push_back(agent.handle());
    // An agent that has an id is already in the simulation and must not be added twice.
    if (!agents_ || agent.id()) return;
    const GameObject& o = agent.object();
    nav::AgentDef def;
    def.position = to_nav(o.position());
    def.yaw = o.euler_angles().y;
    def.params = agent.params();
    nav::AgentId id = agents_->add(def);
    agent.set_id(id);
    agent.written = false;
    agents_->set_stopped(id, agent.isStopped);
    if (agent.resume) {
        // Taken up once: the saved destination is not tried again at a later placement.
        agent.resume = false;
        agents_->set_destination(id, to_nav(agent.resume_destination));
    }
}

void NavSystem::remove(NavMeshAgent& agent) {
    std::erase(members_, agent.handle());
    if (agents_ && agent.id()) agents_->remove(agent.id());
    agent.set_id({});
    // Switching an agent off forgets its saved destination, so it stands still when switched on
    // again.
    agent.resume = false;
}

void NavSystem::after_update(World& world, double scaled_dt) {
    world_ = &world;
    // Nobody walks a level without agents: its requested mesh waits for one, or a query.
    if (!members_.empty()) ensure_built();
    if (!agents_) return;
    for (HandleId h : members_) {
        NavMeshAgent* a = agent_of(h);
        if (!a || !a->id()) continue;
        // Settings and the stop flag are passed on before the update, so changes made this frame
        // count in this step.
        const nav::AgentParams want = a->params();
        if (!same(want, agents_->params(a->id()))) agents_->set_params(a->id(), want);
        if (a->isStopped != agents_->is_stopped(a->id())) agents_->set_stopped(a->id(), a->isStopped);
    }
    agents_->update(static_cast<float>(scaled_dt));

    PhysicsSystem* physics = world.service<PhysicsSystem>();
    for (HandleId h : members_) {
        NavMeshAgent* a = agent_of(h);
        // An agent off the mesh has no pose to give, so its object stays where it is.
        if (!a || !a->id() || !agents_->is_on_mesh(a->id())) continue;
        const Vec3 p = from_nav(agents_->position(a->id()));
        const float yaw = agents_->yaw(a->id());
        // With updateRotation off, a change of yaw alone writes nothing.
        if (a->written && p == a->written_position && (!a->updateRotation || yaw == a->written_yaw)) continue;
        a->written = true;
        a->written_position = p;
        a->written_yaw = yaw;
        GameObject& o = a->object();
        o.set_position(p);
        // Sets the whole rotation, so any pitch or roll of the object goes to 0.
        if (a->updateRotation) o.set_rotation(Quat::euler(0, yaw, 0));
        // The body is swept there in the next step, so triggers and contacts see the walk.
        if (Rigidbody* rb = a->body(); physics && rb && rb->body()) {
            // Read back from the object, so with updateRotation off the body keeps the object's
            // own rotation.
            const Quat q = o.rotation();
            physics->physics().move_kinematic(rb->body(), {{p.x, p.y, p.z}, {q.x, q.y, q.z, q.w}});
            // Taken after both writes above, so it is the version that already includes this move.
            rb->synced_version = o.transform_version();
        }
    }
}

void NavSystem::scene_unloading(World&, Scene&) {
    // Members and cached meshes stay, so the same level loaded again finds its mesh in the cache.
    pending_ = false;
    clear();
}

}  // namespace qs
