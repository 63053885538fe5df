#include "engine/nav/nav_mesh_builder.h"

#include "engine/core/game_object.h"
#include "engine/core/registry.h"
#include "engine/core/world.h"
#include "engine/nav/nav_system.h"

namespace qs {

void NavMeshBuilder::fields(Fields& f) {
    QS_SETTING(f, whole_scene);
    // Sizes of a figure, not of a building: Recast counts them in voxels.
    QS_SETTING(f, agent_radius, .min = 0, .max = 10, .unit = "m");
    QS_SETTING(f, agent_height, .min = 0, .max = 20, .unit = "m");
    QS_SETTING(f, agent_max_climb, .min = 0, .max = 10, .unit = "m");
    QS_SETTING(f, agent_max_slope, .min = 0, .max = 90, .unit = "degrees");
    QS_SETTING(f, cell_size, .min = 0.01, .max = 10, .unit = "m");
    QS_STATE(f, built);
    QS_STATE(f, polygon_count);
}

void NavMeshBuilder::on_enable() {
    NavSystem& sys = NavSystem::of(world());
    nav::NavBuildParams p = sys.build_params;
    p.agent_radius = agent_radius;
    p.agent_height = agent_height;
    p.agent_max_climb = agent_max_climb;
    p.agent_max_slope = agent_max_slope;
    p.cell_size = cell_size;
    built = false;
    polygon_count = 0;
    sys.request_build(whole_scene ? nullptr : &object(), p, handle());
}

void NavMeshBuilder::start() {
    // A level without agents needs no mesh; one that gets an agent later, or a query,
    // builds it then.
    NavSystem& sys = NavSystem::of(world());
    if (sys.has_agents()) sys.ensure_built();
    note_result();
}

void NavMeshBuilder::late_update() {
    // A re-enabled builder's mesh is made at the frame's step at the latest (once there
    // are agents), which comes after the frame updates; the state catches up here.
    if (!built) note_result();
}

void NavMeshBuilder::note_result() {
    NavSystem& sys = NavSystem::of(world());
    built = sys.has_mesh() && sys.built_by() == handle();
    polygon_count = built ? sys.mesh().polygon_count() : 0;
}

void NavMeshBuilder::on_disable() {
    if (NavSystem* sys = world().service<NavSystem>()) sys->forget(handle());
    built = false;
    polygon_count = 0;
}

QS_REGISTER_COMPONENT(NavMeshBuilder)

}  // namespace qs
