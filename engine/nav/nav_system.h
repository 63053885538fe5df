#pragma once
// Navigation in the frame loop: the level's mesh and the agents that walk it, kept as
// a world service (NavSystem::of(world)).
//
// Where the mesh comes from: level designers mark the pieces of the level that count,
// with a NavMeshSource on each floor and each wall or crate ("walkable" or "obstacle").
// A source takes its box from the BoxCollider beside it, so the box that stops the
// player is the box agents walk round; nothing is guessed from heights or names.
// build_from_scene() gathers every active source under a root (or in the whole active
// scene) and builds once; a NavMeshBuilder in the scene asks for that when enabled, and
// the build runs once the scene is awake (see request_build).
//
// Agents (NavMeshAgent) register when enabled and leave when disabled. An agent enabled
// before any mesh exists waits, and is placed where its object stands once one is
// built; a rebuild places every agent again, keeping its destination. After the frame
// updates, after_update() walks the agents with the scaled frame time and writes their
// positions and facings back to their objects (see nav_agents.h for the agent/body rule).

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/core/world.h"
#include "engine/nav/nav_agents.h"
#include "engine/nav/nav_build_params.h"
#include "engine/nav/nav_mesh.h"
#include "engine/nav/nav_mesh_input.h"

namespace qs {

class GameObject;
class NavMeshAgent;

class NavSystem : public WorldSystem {
public:
    explicit NavSystem(World* world = nullptr);
    ~NavSystem() override;

    // The navigation system every world installs (see SystemOrder).
    static NavSystem& of(World& world);
    World* world() const { return world_; }

    /// Used by the next build. The defaults suit the game's 0.3 m wide characters.
    nav::NavBuildParams build_params;
    nav::NavAgentsDef agents_def;

    /// Builds from every active NavMeshSource under root (root included), or in the
    /// whole active scene when root is null. False, with the reason logged, when there
    /// is nothing walkable or Recast gives no polygons; the old mesh is gone either way.
    bool build_from_scene(World& world, GameObject* root = nullptr);
    /// Builds from geometry made in code (tools, tests).
    bool build(const nav::NavMeshInput& input);
    /// Drops the mesh; agents stay registered and wait for the next one.
    void clear();

    /// Asks for a build_from_scene at the first moment it is needed: an agent's
    /// SetDestination or Warp, a query here, or the next frame step. A builder asks when
    /// it is enabled, so the build sees the whole scene activated, not the objects that
    /// happened to wake before it. The last request wins.
    void request_build(GameObject* root, const nav::NavBuildParams& params, HandleId by = {});
    bool build_pending() const { return pending_; }
    /// Withdraws what `by` asked for or built: its pending request, and its mesh.
    void forget(HandleId by);
    /// Runs a requested build now, if there is one; returns has_mesh().
    bool ensure_built();

    bool has_mesh() const { return agents_ != nullptr; }
    const nav::NavMesh& mesh() const { return mesh_ ? *mesh_ : empty_mesh_; }
    /// Whether any agent is registered: a level without one builds no mesh unless a
    /// query asks for it.
    bool has_agents() const { return !members_.empty(); }
    /// Meshes built from the same geometry and parameters as a recent build are taken
    /// from here (a retried level), not built again. [Limit: the last kMeshCacheSize]
    static constexpr std::size_t kMeshCacheSize = 4;
    std::size_t meshes_built() const { return meshes_built_; }
    /// Null while there is no mesh.
    nav::NavAgents* agents() { return agents_.get(); }
    const nav::NavAgents* agents() const { return agents_.get(); }
    /// Who built the mesh in place now (a builder component), so that only its own
    /// mesh goes when it is switched off.
    HandleId built_by() const { return built_by_; }
    void set_built_by(HandleId who) { built_by_ = who; }

    /// The point of the mesh nearest to `point`, if one lies within the agents' query box.
    std::optional<Vec3> nearest_point(Vec3 point);
    /// The straightened path's corners, both ends included; false when either end is off the mesh.
    bool find_path(Vec3 from, Vec3 to, std::vector<Vec3>& corners);

    // Bookkeeping of the agent components.
    void add(NavMeshAgent& agent);
    void remove(NavMeshAgent& agent);

    void after_update(World& world, double scaled_dt) override;
    // The mesh belongs to the scene it was built from.
    void scene_unloading(World& world, Scene& scene) override;

private:
    bool finish_build(const nav::NavMeshInput& input);
    void place_all();

    struct CachedMesh {
        nav::NavMeshInput input;
        nav::NavBuildParams params;
        std::shared_ptr<nav::NavMesh> mesh;
    };
    std::shared_ptr<nav::NavMesh> cached_or_built(const nav::NavMeshInput& input);

    std::shared_ptr<nav::NavMesh> mesh_;
    nav::NavMesh empty_mesh_;
    std::string last_error_;
    std::vector<CachedMesh> cache_;  // most recent last
    std::size_t meshes_built_ = 0;
    std::unique_ptr<nav::NavAgents> agents_;
    std::vector<HandleId> members_;
    HandleId built_by_;
    World* world_ = nullptr;
    bool pending_ = false;
    bool pending_whole_scene_ = false;
    Ref<GameObject> pending_root_;
    nav::NavBuildParams pending_params_;
    HandleId pending_by_;
    std::vector<Vec3> scratch_corners_;
};

}  // namespace qs
