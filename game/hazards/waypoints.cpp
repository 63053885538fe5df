/*
 * Reports what is wrong with a walker's waypoint list by appending messages to problems, and
 * changes neither the list nor the index.
 */
#include "game/hazards/waypoints.h"

namespace qs::game {

void check_waypoints(std::vector<std::string>& problems, const char* who, const char* what,
                     const WaypointList& waypoints, std::int32_t current) {
    const std::string name = who;
    if (waypoints.empty()) problems.push_back(name + ": no Waypoints (" + what + " needs at least one)");
    for (std::size_t i = 0; i < waypoints.size(); ++i)
        if (!waypoints[i]) problems.push_back(name + ": Waypoints[" + std::to_string(i) + "] is empty");
    // Three waypoints allow 0 to 2. An empty list is skipped here, since size() - 1 would wrap
    // round to a huge number in the message.
    if (!waypoints.empty() && (current < 0 || current >= static_cast<std::int32_t>(waypoints.size())))
        problems.push_back(name + ": curWayPoint " + std::to_string(current) + " is outside Waypoints (0 to " +
                           std::to_string(waypoints.size() - 1) + ")");
}

}  // namespace qs::game
