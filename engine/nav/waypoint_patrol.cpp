#include "engine/nav/waypoint_patrol.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/registry.h"
#include "engine/core/world.h"
#include "engine/nav/nav_mesh_agent.h"

namespace qs {

void WaypointPatrol::check(std::vector<std::string>& problems) const {
    if (waypoints.empty()) problems.push_back("WaypointPatrol: no waypoints");
    for (const auto& w : waypoints)
        if (!w) problems.push_back("WaypointPatrol: a waypoint is missing");
    if (!object().get_component<NavMeshAgent>()) problems.push_back("WaypointPatrol: no NavMeshAgent on the object");
}

void WaypointPatrol::fields(Fields& f) {
    QS_SETTING(f, waypoints);
    QS_SETTING(f, loop);
    QS_SETTING(f, wait_time, .min = 0, .unit = "s");
    QS_SETTING(f, arrive_distance, .min = 0, .unit = "m");
    QS_STATE(f, current);
    QS_STATE(f, arrivals);
}

void WaypointPatrol::on_enable() {
    // At scene load the walk waits for start, when the whole level is awake and its mesh
    // can be built; a later re-enable picks the route up at once.
    if (state().started) start_routine(Patrol());
}

void WaypointPatrol::start() { start_routine(Patrol()); }

void WaypointPatrol::on_disable() { stop_all_routines(); }

bool WaypointPatrol::arrived() const {
    const NavMeshAgent* a = agent_.get();
    return !a || !a->hasPath() || a->remainingDistance() <= std::max(arrive_distance, a->stoppingDistance);
}

Routine WaypointPatrol::Patrol() {
    agent_ = object().get_component<NavMeshAgent>();
    if (!agent_) {
        Log::warning("WaypointPatrol on '" + object().path() + "' needs a NavMeshAgent");
        co_return;
    }
    while (!waypoints.empty()) {
        const auto pass_began = world().frame_count();
        current = std::clamp(current, 0, static_cast<int>(waypoints.size()) - 1);
        GameObject* point = waypoints[static_cast<std::size_t>(current)].get();
        if (!agent_) co_return;
        if (point && agent_->SetDestination(point->position())) {
            co_await wait_until([this] { return arrived(); });
            ++arrivals;
            if (wait_time > 0) co_await wait(wait_time);
        } else if (!agent_->isOnNavMesh()) {
            // No mesh under it yet: the same waypoint, a little later.
            co_await wait(0.5);
            continue;
        } else {
            // A waypoint off the mesh, or gone: on to the next one.
            co_await wait(0.5);
        }
        if (current + 1 < static_cast<int>(waypoints.size())) ++current;
        else if (loop) current = 0;
        else co_return;
        // A route whose every point is underfoot, with no wait, takes no time: it goes
        // on next frame instead of round and round inside this one.
        if (world().frame_count() == pass_began) co_await next_frame();
    }
}

QS_REGISTER_COMPONENT(WaypointPatrol)

}  // namespace qs
