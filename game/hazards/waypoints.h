#pragma once
// The loop of waypoints a patrolling hazard walks: what the validator asks of the list,
// and whether an index names a waypoint that is still there.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/game_object.h"

namespace qs::game {

using WaypointList = std::vector<Ref<GameObject>>;

inline bool has_waypoint(const WaypointList& waypoints, std::int32_t i) {
    return i >= 0 && i < static_cast<std::int32_t>(waypoints.size()) && waypoints[static_cast<std::size_t>(i)];
}

// `who` names the component, `what` the thing that walks ("a guard", "a tornado").
void check_waypoints(std::vector<std::string>& problems, const char* who, const char* what,
                     const WaypointList& waypoints, std::int32_t current);

}  // namespace qs::game
