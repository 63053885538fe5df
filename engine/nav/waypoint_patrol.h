#pragma once
// WaypointPatrol: walks its NavMeshAgent from waypoint to waypoint, round the walls the
// mesh knows of, pausing wait_time at each; with loop it starts over after the last,
// without it stays there. An engine demo and a stand-in for levels' simpler sentries.
//
//   object Sentry { NavMeshAgent { speed = 2 }
//                   WaypointPatrol { waypoints = [ @Route/A @Route/B @Route/C ] } }

#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"

namespace qs {

class NavMeshAgent;

class WaypointPatrol : public Component {
    QS_COMPONENT(WaypointPatrol)
public:
    std::vector<Ref<GameObject>> waypoints;
    bool loop = true;
    float wait_time = 0;            ///< Pause at each waypoint. [Unit: s]
    float arrive_distance = 0.1f;   ///< Counts as there within this much path. [Unit: m]

    // State.
    int current = 0;   ///< Index of the waypoint it heads for.
    int arrivals = 0;  ///< Waypoints reached so far.

    void fields(Fields& f) override;
    void check(std::vector<std::string>& problems) const override;
    void on_enable() override;
    void start() override;
    void on_disable() override;

    Routine Patrol();

private:
    bool arrived() const;
    Ref<NavMeshAgent> agent_;
};

}  // namespace qs
