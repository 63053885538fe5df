#pragma once

#include <cstdint>

#include "engine/nav/nav_types.h"

namespace qs::nav {

/// An agent's handle; the generation catches an id kept past the agent's removal.
struct AgentId {
    std::uint32_t index = 0;
    std::uint32_t generation = 0;  ///< 0 never names a live agent.
    constexpr explicit operator bool() const { return generation != 0; }
    constexpr bool operator==(const AgentId&) const = default;
};

/// What an agent can change while it walks.
struct AgentParams {
    /// The agent's size, for the runtime and tools: the mesh is already shrunk by the
    /// build's agent radius, and agents do not avoid one another.
    float radius = 0.3f;             ///< [Unit: m] [Limit: >= 0]
    float height = 2.0f;             ///< [Unit: m] [Limit: > 0]
    float speed = 3.5f;              ///< Top speed. [Unit: m/s] [Limit: >= 0]
    float acceleration = 8.0f;       ///< Speeding up, slowing down and turning. [Unit: m/s²] [Limit: > 0]
    float angular_speed = 120.0f;    ///< How fast its facing follows its motion. [Unit: deg/s] [Limit: >= 0]
    /// Stops this far short of the destination, along the path. Values below 0.05, and 0,
    /// are fine: the last step lands on the stopping point instead of overshooting it.
    float stopping_distance = 0.0f;  ///< [Unit: m] [Limit: >= 0]
    bool auto_braking = true;        ///< Slows down to stop at the destination rather than overrun it.
    bool update_rotation = true;     ///< Turns to face where it moves.
};

struct AgentDef {
    Vec3 position;          ///< Placed on the nearest point of the mesh.
    float yaw = 0.0f;       ///< Facing about +Y; 0 faces +Z. [Unit: degrees]
    AgentParams params;
};

}  // namespace qs::nav
