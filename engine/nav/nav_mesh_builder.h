#pragma once
// NavMeshBuilder: builds the navigation mesh of a level when the level comes up.
//
//   object Level {
//       NavMeshBuilder { }                 # from the NavMeshSources under Level
//       object Floor { ... NavMeshSource { kind = "walkable" } }
//       object Wall  { ... NavMeshSource { kind = "obstacle" } }
//   }
//
// With whole_scene = true it takes every source in the active scene instead. The build
// happens once the scene is all awake and something walks or asks (at the first
// SetDestination or query, or at its own first frame or the next step once an agent is
// there), so sources listed after the builder count, and a level without agents builds
// none. A level played again (a retry) takes its mesh from the system's cache. Switching the builder (or its level) off drops the mesh it built;
// switching it on again rebuilds, which is how a scene that swaps levels gets each one's
// mesh.

#include "engine/core/component.h"

namespace qs {

class NavMeshBuilder : public Component {
    QS_COMPONENT(NavMeshBuilder)
public:
    bool whole_scene = false;
    float agent_radius = 0.3f;     ///< The mesh keeps this far from walls. [Unit: m] [Limit: >= 0]
    float agent_height = 2.0f;     ///< Clearance needed overhead. [Unit: m] [Limit: > 0]
    float agent_max_climb = 0.3f;  ///< Highest step walked up. [Unit: m] [Limit: >= 0]
    float agent_max_slope = 45;    ///< Steepest walkable slope. [Unit: degrees] [Limit: 0..90]
    float cell_size = 0.1f;        ///< Voxel size across. [Unit: m] [Limit: > 0]

    // State, for the dump and tools.
    bool built = false;
    int polygon_count = 0;

    void fields(Fields& f) override;
    void on_enable() override;
    void start() override;
    void late_update() override;
    void on_disable() override;

private:
    void note_result();
};

}  // namespace qs
