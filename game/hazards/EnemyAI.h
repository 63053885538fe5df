#pragma once
// A guard: stands, sleeps or walks a loop of waypoints; when the player's detection
// sphere touches it, it shows an exclamation mark and runs at the player, and on
// reaching them starts the player's death. When the player gets away it stops, shows a
// question mark and goes back to its rounds. An alarm sends awake guards to the alarm
// point and wakes sleeping ones. Bombs kill guards through AgentSpeed, Target,
// AnimController and SleepBuzZ; zombies are guards started chasing.
//
// Speeds are exactly 0 (stand), 0.8 (walk) and 1.0 (run) and are compared exactly.
//
// A guard without waypoints, or sent to an alarm it has no point for, is an authoring
// mistake: the validator names it, and at run time the guard stands still and says so
// once instead of reading past its list.

#include <cstdint>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/nav/nav_mesh_agent.h"

namespace qs::game {

class GameComplete;
class GameOverController;

enum class EnemyOnStartModeType : std::int32_t { IDLE = 0, SLEEP = 1, WALKING = 2 };

class EnemyAI : public Component {
    QS_COMPONENT(EnemyAI)
public:
    static constexpr float kStand = 0.0f;
    static constexpr float kWalk = 0.8f;
    static constexpr float kRun = 1.0f;
    /// A chase catches within this of the player's spot. Compared in double precision.
    static constexpr double kCatchReach = 0.05;

    EnemyOnStartModeType enemyOnStartModeType = EnemyOnStartModeType::IDLE;
    std::vector<Ref<GameObject>> Waypoints;   ///< visited in index order; at least one
    float Speed = 0;                          ///< always the agent's speed [Unit: m/s]
    std::int32_t curWayPoint = 0;             ///< the waypoint being approached
    bool doPatrol = true;                     ///< wrap to the first waypoint after the last
    Vec3 Target;                              ///< where it heads this frame
    Vec3 MoveDirection;                       ///< Target minus its position
    Vec3 Velocity;                            ///< written to the rigid body each frame [Unit: m/s]
    Ref<NavMeshAgent> agent;
    Ref<Animator> AnimController;
    Ref<GameObject> Player;
    Ref<GameObject> Alram;                    ///< where it runs while an alarm rings
    bool AlramRinging = false;                ///< set by the alarm, cleared by thinking
    Ref<GameObject> CurrentNavMeshObstacle;   ///< the turn-back volume entered last
    bool TriggerCheck = false;                ///< a turn-back volume is being handled
    bool IsPlayerFollowing = false;           ///< chasing the player
    Ref<GameObject> QuestionMark;
    Ref<GameObject> ExclamationMark;
    Ref<GameObject> SleepBuzZ;
    Ref<GameComplete> GameCompleteScript;
    Ref<GameOverController> GameOverFunctionScript;
    bool lookat = false;
    bool isPlayerDead = false;
    bool SleepingEnemyEntry = false;
    bool israng = false;

    void fields(Fields& f) override;
    void messages(Messages& m) override;
    void check(std::vector<std::string>& problems) const override;
    void on_enable() override;
    void start() override;
    void update() override;
    void on_trigger_enter(Collider& other) override;
    void on_trigger_exit(Collider& other) override;

    // Sets the agent's speed and Speed, then the animation to match.
    void AgentSpeed(float Currentspeed);
    void UpdateAnimationAccordingly(float Currentspeed);
    void HideObjects();

    Routine PerFormAgentThinking();
    Routine UpdateAgentDestination();
    Routine LookTowardsPlayer();
    Routine PerformPlayerDeadFun();
    Routine PerformSleepingEnemyFun();
    Routine PerformAlramRingingFun();

    // Standing still for an authoring mistake (no waypoints, or no alarm point when an
    // alarm needs one); the reason was logged once.
    bool stranded() const { return stranded_; }

private:
    Ref<Rigidbody> body_;  ///< found at the first frame, written every frame
    bool has_waypoint(std::int32_t i) const;
    Vec3 waypoint_position(std::int32_t i) const;
    bool alarm_point(Vec3& out);
    void strand(const char* why);
    void face(Vec3 point);
    bool passed_within_reach(Vec3 player);
    void set_anim(const char* name, bool value);

    bool stranded_ = false;
    bool target_is_player_ = false;  ///< Target was last set to where the player stood
    Vec3 player_target_;             ///< that spot
    // The guard's spot and the player's (where the mesh comes nearest to it) at the last
    // frame of this chase that looked: a runner meeting the guard head-on moves more than
    // the reach in a frame, so the catch is looked for between two frames too.
    Vec3 swept_guard_;
    Vec3 swept_player_;
    bool swept_ = false;
};

}  // namespace qs::game
