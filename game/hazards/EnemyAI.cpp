/*
 * Runs a guard that patrols, chases, answers alarms and starts the player's death on a catch. Each
 * frame update() hands the agent the Target left by the frame before, lets chase, alarm or patrol
 * (in that order of priority) choose the next one, and writes the steered Velocity to the rigid
 * body. Triggers switch between these modes, while routines do the timed work on speed, pose and
 * marks. Since update() starts the same routines frame after frame, latches such as israng,
 * isPlayerDead and SleepingEnemyEntry let only the first start act; PerFormAgentThinking() re-arms
 * the alarm ones.
 */
#include "game/hazards/EnemyAI.h"

#include <algorithm>
#include <optional>
#include <string>

#include "engine/core/registry.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/nav/nav_mesh_builder.h"
#include "engine/nav/nav_system.h"
#include "engine/physics/physics_components.h"
#include "game/core/AudioManager.h"
#include "game/core/GlobalStringsContainer.h"
#include "game/level/GameComplete.h"
#include "game/level/GameOverController.h"
#include "game/hazards/waypoints.h"

namespace qs::game {

void EnemyAI::fields(Fields& f) {
    QS_ENUM(f, enemyOnStartModeType, {"IDLE", "SLEEP", "WALKING"});
    QS_SETTING(f, Waypoints);
    QS_STATE(f, Speed);
    QS_SETTING(f, curWayPoint, .min = 0);
    QS_SETTING(f, doPatrol);
    QS_STATE(f, Target);
    QS_STATE(f, MoveDirection);
    QS_STATE(f, Velocity);
    QS_STATE(f, agent);
    QS_STATE(f, AnimController);
    QS_STATE(f, Player);
    QS_SETTING(f, Alram);
    QS_STATE(f, AlramRinging);
    QS_STATE(f, CurrentNavMeshObstacle);
    QS_STATE(f, TriggerCheck);
    QS_STATE(f, IsPlayerFollowing);
    QS_SETTING(f, QuestionMark);
    QS_SETTING(f, ExclamationMark);
    QS_SETTING(f, SleepBuzZ);
    QS_STATE(f, GameCompleteScript);
    QS_STATE(f, GameOverFunctionScript);
    QS_STATE(f, lookat);
    QS_STATE(f, isPlayerDead);
    QS_STATE(f, SleepingEnemyEntry);
    QS_STATE(f, israng);
}

void EnemyAI::messages(Messages& m) {
    m.routine("PerFormAgentThinking", [this] { return PerFormAgentThinking(); })
        .routine("UpdateAgentDestination", [this] { return UpdateAgentDestination(); })
        .routine("LookTowardsPlayer", [this] { return LookTowardsPlayer(); })
        .routine("PerformPlayerDeadFun", [this] { return PerformPlayerDeadFun(); })
        .routine("PerformSleepingEnemyFun", [this] { return PerformSleepingEnemyFun(); })
        .routine("PerformAlramRingingFun", [this] { return PerformAlramRingingFun(); })
        .method("HideObjects", [this] { HideObjects(); });
}

void EnemyAI::check(std::vector<std::string>& problems) const {
    check_waypoints(problems, "EnemyAI", "a guard", Waypoints, curWayPoint);
    if (!object().get_component<NavMeshAgent>()) problems.push_back("EnemyAI: the guard has no NavMeshAgent");
    if (!object().get_component<Rigidbody>()) problems.push_back("EnemyAI: the guard has no Rigidbody");
    if (!object().get_component<SphereCollider>()) problems.push_back("EnemyAI: the guard has no SphereCollider");
    if (!object().get_component_in_children<Animator>(true)) problems.push_back("EnemyAI: the guard has no Animator");
    // An agent that rests at its stoppingDistance has to be inside the catch reach by then. The
    // reach is narrowed to float for this test, so a stoppingDistance of exactly 0.05 is reported
    // and 0.04 passes.
    if (auto* a = object().get_component<NavMeshAgent>(); a && a->stoppingDistance >= static_cast<float>(kCatchReach))
        problems.push_back("EnemyAI: the NavMeshAgent's stoppingDistance must be below 0.05, or no chase can catch");
}

void EnemyAI::on_enable() {
    GameOverFunctionScript = world().find_component<GameOverController>();
    GameCompleteScript = world().find_component<GameComplete>();
}

void EnemyAI::start() {
    // A level's exit (or its player) loaded after the guard did not exist when the guard
    // came on; by the first frame the whole scene does.
    if (!GameCompleteScript) GameCompleteScript = world().find_component<GameComplete>();
    if (!GameOverFunctionScript) GameOverFunctionScript = world().find_component<GameOverController>();
    AnimController = object().get_component_in_children<Animator>(true);
    if (has_waypoint(curWayPoint)) Target = waypoint_position(curWayPoint);
    else strand("has no waypoint to start from");
    agent = object().get_component<NavMeshAgent>();
    body_ = object().get_component<Rigidbody>();
    switch (enemyOnStartModeType) {
        case EnemyOnStartModeType::WALKING:
            AgentSpeed(kWalk);
            set_anim("Walking", true);
            break;
        case EnemyOnStartModeType::SLEEP:
            // AgentSpeed() turns "Sleeping" off on its way through the animation update, so the
            // pose has to be set after it; the other way round the guard would start idle.
            AgentSpeed(kStand);
            set_anim("Sleeping", true);
            break;
        case EnemyOnStartModeType::IDLE:
            AgentSpeed(kStand);
            break;
    }
    Player = world().find_with_tag(tags::Player);
    HideObjects();
    // The switch may have given a stranded guard walking speed, and strand() ran before the agent
    // was found, so standing is applied again here. This also ends the "Sleeping" pose of a
    // stranded sleeper.
    if (stranded_) AgentSpeed(kStand);
}

void EnemyAI::update() {
    NavMeshAgent* nav = agent.get();
    // Nothing clears stranded_, so from here on the guard picks no target and is not steered
    // again.
    if (stranded_) {
        if (nav) nav->isStopped = true;
        return;
    }
    // 1. The destination is the target the previous frame left.
    if (nav) nav->SetDestination(Target);
    // Others may move Target too (a bomb sets it to the guard's own spot): only the spot
    // this guard took from the player counts.
    const bool heading_for_player = target_is_player_ && Target == player_target_;
    Rigidbody* body = body_.get();

    // 2. Past the last waypoint.
    if (!wrap_past_last(Waypoints, curWayPoint, doPatrol, Velocity)) {
        // Turned off when a branch below finds no point to go to, since Target would then be a
        // leftover.
        bool steer = true;
        if (IsPlayerFollowing) {
            // 3. Chasing.
            if (!Player || !Player->compare_tag(tags::Player)) {
                // This frame still steers to the old Target; the next one falls through to alarm
                // or patrol.
                IsPlayerFollowing = false;
            } else {
                // Started on every chase frame, but israng turns the repeats away, so the mark and
                // sound come once until thinking clears it.
                start_routine(PerformAlramRingingFun());
                Target = Player->position();
                target_is_player_ = true;
                player_target_ = Target;
                // Only a path planned towards the player counts: on the first frame of a
                // chase the agent still heads for its old waypoint, which it may stand on.
                const bool passed = passed_within_reach(Target);
                // The sweep is worked out before this test, not inside it, because
                // passed_within_reach() also stores this frame's positions; skipping the call
                // would leave the next frame nothing to compare with. The remaining distance
                // catches a guard that ends the frame on the player, the sweep one that crossed
                // them in between.
                if (heading_for_player && nav &&
                    (static_cast<double>(nav->remainingDistance()) < kCatchReach || passed)) {
                    if (GameOverFunctionScript)
                        if (CharacterMotor* m = GameOverFunctionScript->motor()) m->set_enabled(false);
                    // Both are started again while the guard stays in reach. Their latches,
                    // isPlayerDead and lookat, are never cleared in this class, so a guard plays
                    // the catch once.
                    start_routine(PerformPlayerDeadFun());
                    start_routine(LookTowardsPlayer());
                }
            }
        } else if (AlramRinging) {
            // 4. Alarm.
            if (object().compare_tag(tags::SleepingEnemy)) start_routine(PerformSleepingEnemyFun());
            if (object().compare_tag(tags::Enemy)) {
                Vec3 at;
                if (alarm_point(at)) {
                    // Written again every frame, so while the alarm rings the player's spot that
                    // PerformAlramRingingFun() stores at its end does not last for an awake guard.
                    Target = at;
                    target_is_player_ = false;
                    start_routine(PerformAlramRingingFun());
                } else {
                    steer = false;
                }
            }
        } else {
            // 5. Patrol.
            if (nav) nav->isStopped = false;
            // Read afresh each frame, so an index advanced by steering or by a turn-back volume
            // takes effect on the next patrol frame.
            if (has_waypoint(curWayPoint)) {
                Target = waypoint_position(curWayPoint);
                target_is_player_ = false;
            } else {
                strand("has no waypoint at its index");
                steer = false;
            }
        }
        // 6. Steer; near the target (whatever it is) the next waypoint is due.
        if (steer && !stranded_)
            steer_towards(Target, object().position(), body ? body->velocity() : Velocity, Speed, MoveDirection, Velocity,
                          curWayPoint);
    }
    // 7.
    if (stranded_) Velocity = Vec3{};
    if (body) body->set_velocity(Velocity);
    // 8. A level being completed ends every chase.
    if (GameCompleteScript && GameCompleteScript->LevCrossCheck) IsPlayerFollowing = false;
    // Drops the stored positions with the chase. Otherwise the first look of the next chase would
    // sweep from where the last one ended and could report a catch that never happened.
    if (!IsPlayerFollowing) swept_ = false;
}

void EnemyAI::on_trigger_enter(Collider& other) {
    GameObject& o = other.object();
    if (o.compare_tag(tags::Alram)) {
        start_routine(PerFormAgentThinking());
    } else if (o.compare_tag(tags::PlayerDetection)) {
        IsPlayerFollowing = true;
    } else if (o.compare_tag(tags::NavMeshObstacle) && !TriggerCheck) {
        // From here until UpdateAgentDestination() finishes 5 s later, other turn-back volumes are
        // ignored and this one's box stays off. The index moves on at once: with 4 waypoints, 3
        // becomes 4 and wraps to 0.
        TriggerCheck = true;
        CurrentNavMeshObstacle = &o;
        if (auto* box = o.get_component<BoxCollider>()) box->set_enabled(false);
        ++curWayPoint;
        if (curWayPoint >= static_cast<std::int32_t>(Waypoints.size())) curWayPoint = 0;
        start_routine(UpdateAgentDestination());
    }
}

void EnemyAI::on_trigger_exit(Collider& other) {
    if (!other.object().compare_tag(tags::PlayerDetection)) return;
    // Cleared before thinking starts, because standing while this flag is on selects "Attacking"
    // instead of "Idle".
    IsPlayerFollowing = false;
    start_routine(PerFormAgentThinking());
}

// May run before start() has found the agent; then only Speed and the pose change.
void EnemyAI::AgentSpeed(float Currentspeed) {
    if (agent) agent->speed = Currentspeed;
    Speed = Currentspeed;
    UpdateAnimationAccordingly(Currentspeed);
}

// Picks one pose first and then writes all of them, so no earlier pose stays on beside it. The
// exact comparison holds because callers pass the constants themselves; a speed such as 0.5 is
// logged and leaves the animator as it was, though AgentSpeed() has already stored it.
void EnemyAI::UpdateAnimationAccordingly(float Currentspeed) {
    bool idle = false, walking = false, running = false, attacking = false;
    if (Currentspeed == kStand) {
        (IsPlayerFollowing ? attacking : idle) = true;
    } else if (Currentspeed == kWalk) {
        walking = true;
    } else if (Currentspeed == kRun) {
        running = true;
    } else {
        Log::error("Plz Set The Speed Value Case Accordingly");
        return;
    }
    set_anim("Sleeping", false);
    set_anim("Walking", walking);
    set_anim("Running", running);
    set_anim("Idle", idle);
    set_anim("Attacking", attacking);
}

void EnemyAI::HideObjects() {
    if (QuestionMark) QuestionMark->set_active(false);
    if (ExclamationMark) ExclamationMark->set_active(false);
}

// Counted from the start: the guard stands, swaps the exclamation mark for the question mark at
// 0.3 s, walks at 0.6 s, drops the alarm and re-arms its latches at 0.8 s, and hides the question
// mark at 1.3 s.
Routine EnemyAI::PerFormAgentThinking() {
    AgentSpeed(kStand);
    co_await wait(0.3);
    if (ExclamationMark) ExclamationMark->set_active(false);
    if (QuestionMark) QuestionMark->set_active(true);
    co_await wait(0.3);
    AgentSpeed(kWalk);
    co_await wait(0.2);
    AlramRinging = false;
    SleepingEnemyEntry = false;
    israng = false;
    co_await wait(0.5);
    if (QuestionMark) QuestionMark->set_active(false);
}

Routine EnemyAI::UpdateAgentDestination() {
    co_await wait(5);
    // This stop lasts only until a patrol frame sets isStopped back to false.
    if (agent) agent->isStopped = true;
    if (has_waypoint(curWayPoint)) {
        Target = waypoint_position(curWayPoint);
        target_is_player_ = false;
    }
    if (CurrentNavMeshObstacle)
        if (auto* box = CurrentNavMeshObstacle->get_component<BoxCollider>()) box->set_enabled(true);
    TriggerCheck = false;
}

Routine EnemyAI::LookTowardsPlayer() {
    if (lookat) co_return;
    lookat = true;
    co_await wait(2.1);
    // Turns to where the player is after the wait, not to the spot of the catch.
    if (Player) face(Player->position());
}

// Counted from the catch: the guard stops and faces the player, attacks and starts the game-over
// routine at 1 s, starts thinking at 4 s, and at 5 s gives up the chase and walks.
Routine EnemyAI::PerformPlayerDeadFun() {
    if (isPlayerDead) co_return;
    isPlayerDead = true;
    AgentSpeed(kStand);
    face(Target);
    co_await wait(1);
    set_anim("Attacking", true);
    if (GameOverFunctionScript)
        GameOverFunctionScript->start_routine(GameOverFunctionScript->GameOverFunctionForBombBlast(death_cause::caught));
    co_await wait(3);
    start_routine(PerFormAgentThinking());
    co_await wait(1);
    IsPlayerFollowing = false;
    AgentSpeed(kWalk);
}

// The running pose plays for 2 s while Speed is left alone. PerformAlramRingingFun() then adds its
// own 2.2 s for a sleeper, so the guard gets its running speed about 4.2 s after the alarm reached
// it.
Routine EnemyAI::PerformSleepingEnemyFun() {
    if (SleepingEnemyEntry) co_return;
    SleepingEnemyEntry = true;
    set_anim("Sleeping", false);
    set_anim("Running", true);
    co_await wait(2);
    Vec3 at;
    if (!alarm_point(at)) co_return;
    Target = at;
    target_is_player_ = false;
    start_routine(PerformAlramRingingFun());
}

Routine EnemyAI::PerformAlramRingingFun() {
    if (israng) co_return;
    israng = true;
    co_await wait(0);
    if (auto* one = AudioManager::instance.use()) one->PlaySound(GlobalStringsContainer::ExclamationMarkSound);
    if (ExclamationMark) ExclamationMark->set_active(true);
    if (object().compare_tag(tags::SleepingEnemy)) {
        if (SleepBuzZ) world().destroy(*SleepBuzZ);
        set_anim("Sleeping", false);
        set_anim("Running", true);
        co_await wait(2.2);
    }
    AgentSpeed(kRun);
    // In a chase update() keeps refreshing this spot. A sleeper woken by an alarm has no such
    // refresh, so it heads for where the player stood at this moment.
    if (Player) {
        Target = Player->position();
        target_is_player_ = true;
        player_target_ = Target;
    }
}

bool EnemyAI::has_waypoint(std::int32_t i) const {
    return game::has_waypoint(Waypoints, i);
}

Vec3 EnemyAI::waypoint_position(std::int32_t i) const { return Waypoints[static_cast<std::size_t>(i)]->position(); }

// On false the guard has been stranded and out is untouched, so callers must not use it.
bool EnemyAI::alarm_point(Vec3& out) {
    if (Alram) {
        out = Alram->position();
        return true;
    }
    strand("was sent to an alarm but has no Alram point");
    return false;
}

void EnemyAI::strand(const char* why) {
    if (stranded_) return;
    stranded_ = true;
    std::string where = origin().empty() ? object().path() : origin() + " (" + object().path() + ")";
    Log::error("EnemyAI: guard " + where + " " + why + "; it stands still");
    AgentSpeed(kStand);
    Velocity = Vec3{};
    if (agent) agent->isStopped = true;
}

// Both count as moving in a straight line since the chase last looked (a frame that
// wraps the waypoint index skips the chase): the nearest they came is the nearest point
// of the relative motion to zero.
bool EnemyAI::passed_within_reach(Vec3 player) {
    const Vec3 guard = object().position();
    const std::optional<Vec3> on_mesh = NavSystem::of(world()).nearest_point(player);
    // Needs a stored pair and a mesh point now. A frame without a mesh point breaks the chain, and
    // the next one only stores.
    const bool follows = swept_ && on_mesh;
    const Vec3 from = swept_guard_ - swept_player_;
    swept_ = on_mesh.has_value();
    swept_guard_ = guard;
    if (on_mesh) swept_player_ = *on_mesh;
    if (!follows) return false;
    const Vec3 to = guard - *on_mesh;
    const Vec3 way = to - from;
    const float span = way.length_squared();
    // Finds the moment of closest approach, 0 being the last look and 1 this one. A guard 0.1 m
    // short of the player and then 0.1 m past has from -0.1 and way 0.2, so t is 0.02 / 0.04 = 0.5
    // and the distance there is 0: caught, though both ends lie outside the reach. With no
    // relative motion t stays 0, which avoids dividing by zero.
    const float t = span > 0 ? std::clamp(-dot(from, way) / span, 0.0f, 1.0f) : 0.0f;
    return static_cast<double>((from + way * t).length()) < kCatchReach;
}

// Turns about the vertical only, by aiming at the guard's own height. A point straight above or
// below gives no direction and is ignored.
void EnemyAI::face(Vec3 point) {
    Vec3 p = object().position();
    if ((Vec3{point.x - p.x, 0, point.z - p.z}).length() < 1e-4f) return;
    object().look_at({point.x, p.y, point.z});
}

void EnemyAI::set_anim(const char* name, bool value) {
    if (AnimController) AnimController->set_bool(name, value);
}

QS_REGISTER_COMPONENT(EnemyAI)

}  // namespace qs::game
