#pragma once
// Agents that walk paths on one navigation mesh.
//
// Each agent follows its own Detour path corridor on a shared dtNavMeshQuery, steered
// here, rather than living in a dtCrowd. The crowd's arrival slowdown makes an agent
// approach its goal ever more slowly and its local avoidance bends speeds, while the
// game compares guards' speeds exactly and needs a chasing guard to close within 0.05 m
// of its destination; the crowd also caps the agent count at creation and knows no
// stopping distance or turning speed. Agents here pass through each other, as guards on
// separate routes do anyway.
//
// An object with both an agent and a rigid body: the agent owns the position.
// - While the agent is enabled, the runtime makes the object's body kinematic. After
//   each update() it writes the agent's position (and yaw, when update_rotation is on)
//   to the object and calls PhysicsWorld::move_kinematic with it, so the next fixed step
//   sweeps the body there: triggers and contacts see it, and it pushes dynamic bodies.
// - The body's velocity is then derived from that move and is for reading only; game
//   code moves such an object through its agent (destination, speed, stop, warp), never
//   with body velocities or forces. A teleport of the object goes through warp().
// - When the agent is disabled, the body gets back the type it was made with and
//   physics owns the position again; enabling the agent warps it to where the object is.
// update() runs once per frame with the scaled frame time, after the frame updates and
// before the late updates, so a destination set in a frame update is walked that frame.

#include <memory>

#include "engine/nav/nav_agent_def.h"
#include "engine/nav/nav_mesh.h"
#include "engine/nav/nav_types.h"

namespace qs::nav {

struct NavAgentsDef {
    int max_path_polygons = 256;  ///< Longest corridor an agent keeps. [Limit: >= 1]
    /// How far from the mesh a destination, warp or start point may lie and still be
    /// taken, as a box around it. [Unit: m]
    Vec3 query_half_extents{1.0f, 2.0f, 1.0f};
};

class NavAgents {
public:
    /// The mesh must outlive the agents and not be rebuilt under them.
    explicit NavAgents(const NavMesh& mesh, const NavAgentsDef& def = {});
    ~NavAgents();
    NavAgents(const NavAgents&) = delete;
    NavAgents& operator=(const NavAgents&) = delete;

    // Calls with a stale or empty id do nothing, read as zero and return false.
    AgentId add(const AgentDef& def);
    void remove(AgentId agent);
    bool valid(AgentId agent) const;
    /// False when the agent's start point was not near the mesh; warp() can fix that.
    bool is_on_mesh(AgentId agent) const;

    /// Plans a path at once, so remaining_distance() is right as soon as this returns.
    /// False, keeping the old path, when the point is not near the mesh. An unreachable
    /// point is taken: the path ends where the mesh comes nearest to it.
    bool set_destination(AgentId agent, Vec3 destination);
    Vec3 destination(AgentId agent) const;
    bool has_path(AgentId agent) const;
    /// Forgets the path; the agent stands still.
    void reset_path(AgentId agent);
    /// Remaining length of the path from the agent's position to its end. 0 without a path.
    float remaining_distance(AgentId agent) const;

    /// A stopped agent keeps its path but halts at once (no glide) until resumed.
    void set_stopped(AgentId agent, bool stopped);
    bool is_stopped(AgentId agent) const;

    /// Moves the agent to the mesh point nearest `position`, keeping its destination.
    bool warp(AgentId agent, Vec3 position);
    Vec3 position(AgentId agent) const;
    Vec3 velocity(AgentId agent) const;
    float yaw(AgentId agent) const;  ///< [Unit: degrees] 0 faces +Z.

    const AgentParams& params(AgentId agent) const;
    void set_params(AgentId agent, const AgentParams& params);
    void set_speed(AgentId agent, float speed);

    /// Moves every agent by dt seconds.
    void update(float dt);

    struct Impl;

private:
    std::unique_ptr<Impl> impl_;
};

}  // namespace qs::nav
