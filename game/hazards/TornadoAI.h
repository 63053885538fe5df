#pragma once
// A tornado: it travels a loop of waypoints on a navigation agent, as a patrolling guard
// does, or heads for the player while IsPlayerFollowing is on. Touching the player
// sweeps them away: the player vanishes, the figure caught in the funnel shows, the
// tornado's camera takes over after 3 s and the game-over panel opens 5 s later. The
// player's own death sequence plays no part in it.
//
// A tornado without waypoints is an authoring mistake: the validator names it, and at
// run time it stands still and says so once.

#include <cstdint>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/nav/nav_mesh_agent.h"

namespace qs::game {

class GameComplete;

class TornadoAI : public Component {
    QS_COMPONENT(TornadoAI)
public:
    std::vector<Ref<GameObject>> Waypoints;  ///< visited in index order; at least one
    float Speed = 1;                         ///< of the rigid body's velocity [Unit: m/s]
    std::int32_t curWayPoint = 0;            ///< the waypoint being approached
    bool doPatrol = true;                    ///< wrap to the first waypoint after the last
    Vec3 Target;
    Vec3 MoveDirection;
    Vec3 Velocity;                           ///< written to the rigid body each frame [Unit: m/s]
    Ref<NavMeshAgent> agent;
    Ref<GameObject> Player;
    bool IsPlayerFollowing = false;          ///< set only by the level; cleared by the tornado
    Ref<GameComplete> GameCompleteScript;
    Ref<GameObject> TornadoCamera;           ///< the camera rig shown after the catch
    Ref<GameObject> TornadoPlayer;           ///< the player's figure spinning in the funnel

    void fields(Fields& f) override;
    void messages(Messages& m) override;
    void check(std::vector<std::string>& problems) const override;
    void on_enable() override;
    void start() override;
    void update() override;
    void on_trigger_enter(Collider& other) override;

    void AgentSpeed(float Currentspeed);
    Routine PerFormTornadoFun();

    bool stranded() const { return stranded_; }

private:
    bool has_waypoint(std::int32_t i) const;
    Ref<Rigidbody> body_;  ///< found at the first frame, written every frame
    bool stranded_ = false;
};

}  // namespace qs::game
