#pragma once
// The loop of waypoints a patrolling hazard walks: what the validator asks of the list,
// whether an index names a waypoint that is still there, and the steering that the
// guard and the tornado share (each frame: wrap past the last point, head for the target).

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/math.h"

namespace qs::game {

using WaypointList = std::vector<Ref<GameObject>>;

inline bool has_waypoint(const WaypointList& waypoints, std::int32_t i) {
    return i >= 0 && i < static_cast<std::int32_t>(waypoints.size()) && waypoints[static_cast<std::size_t>(i)];
}

// `who` names the component, `what` the thing that walks ("a guard", "a tornado").
void check_waypoints(std::vector<std::string>& problems, const char* who, const char* what,
                     const WaypointList& waypoints, std::int32_t current);

// Past the last waypoint, a looping walker heads back to the first and any other
// stands; false while current is still on the list.
inline bool wrap_past_last(const WaypointList& waypoints, std::int32_t& current, bool loops, Vec3& velocity) {
    if (current < static_cast<std::int32_t>(waypoints.size())) return false;
    if (loops) current = 0;
    else velocity = Vec3{};
    return true;
}

// Within this of its target a walker takes the next waypoint. [Unit: m]
inline constexpr float kWaypointReach = 0.2f;

// One frame's steering from `from` towards target at speed: near the target the next
// waypoint is due and the velocity stays the body's own (body_velocity).
inline void steer_towards(const Vec3& target, const Vec3& from, const Vec3& body_velocity, float speed,
                          Vec3& move_direction, Vec3& velocity, std::int32_t& current) {
    move_direction = target - from;
    velocity = body_velocity;
    if (move_direction.length() < kWaypointReach) ++current;
    else velocity = move_direction.normalized() * speed;
}

}  // namespace qs::game
