#pragma once
// The agents' private state. Only navigation sources include this.

#include <DetourNavMeshQuery.h>
#include <DetourPathCorridor.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/nav/internal/nav_mesh_impl.h"
#include "engine/nav/nav_agents.h"

namespace qs::nav {

struct AgentRec {
    AgentParams params;
    std::unique_ptr<dtPathCorridor> corridor;
    Vec3 position;
    Vec3 velocity;
    Vec3 destination;
    float yaw = 0;
    float remaining = 0;
    std::uint32_t generation = 1;
    bool alive = false;
    bool on_mesh = false;
    bool has_path = false;
    bool stopped = false;
};

/// Corners looked ahead each update; beyond them the path length is estimated.
inline constexpr int kMaxCorners = 8;

struct NavAgents::Impl {
    Impl(const NavMesh& mesh, const NavAgentsDef& def);

    AgentRec* find(AgentId id) {
        if (id.index >= agents.size()) return nullptr;
        AgentRec& a = agents[id.index];
        return a.alive && a.generation == id.generation ? &a : nullptr;
    }
    const AgentRec* find(AgentId id) const { return const_cast<Impl*>(this)->find(id); }

    /// Nearest polygon and point within the query box; ref 0 when none.
    dtPolyRef nearest(Vec3 p, float out[3]) const;
    bool plan(AgentRec& a, Vec3 destination);
    /// Path length from the agent along `corners` and on to the corridor's target.
    float path_length(const AgentRec& a, const float* corners, int count, const unsigned char* flags) const;
    /// The straightened path's next corners; never empty while the agent has a path.
    int corners(AgentRec& a, float* verts, unsigned char* flags) const;
    void refresh_remaining(AgentRec& a);
    void move(AgentRec& a, float dt);

    const NavMesh& mesh;
    NavAgentsDef def;
    DetourQueryPtr query;
    const dtQueryFilter* filter = nullptr;
    std::vector<AgentRec> agents;
    std::vector<std::uint32_t> free_slots;
    std::vector<dtPolyRef> path;  ///< Scratch for path planning.
};

}  // namespace qs::nav
