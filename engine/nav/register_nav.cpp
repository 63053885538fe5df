/*
 * Registers the navigation components after the physics module's, so that one call readies both
 * sets; it keeps no state and relies on repeated adds being harmless.
 */
#include "engine/nav/register_nav.h"

#include "engine/core/registry.h"
#include "engine/nav/nav_mesh_agent.h"
#include "engine/nav/nav_mesh_builder.h"
#include "engine/nav/nav_mesh_source.h"
#include "engine/nav/waypoint_patrol.h"
#include "engine/physics/physics_components.h"

namespace qs {

void register_nav_components() {
    register_physics_components();
    auto& r = ComponentRegistry::get();
    r.add<NavMeshSource>();
    r.add<NavMeshBuilder>();
    r.add<NavMeshAgent>();
    r.add<WaypointPatrol>();
}

}  // namespace qs
