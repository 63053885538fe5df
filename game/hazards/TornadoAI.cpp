/*
 * Moves a tornado round its waypoints or after the player, and plays out the player's death when
 * it touches them. Each frame update() sends the agent to the Target of the frame before, picks a
 * new one, has steer_towards() turn it into a Velocity and gives that to the rigid body. A touch
 * starts PerFormTornadoFun(), which runs beside this movement and ends by opening the game-over
 * dialogue. The agent, body and Player are looked up once, in start().
 */
#include "game/hazards/TornadoAI.h"

#include <string>

#include "engine/core/log.h"
#include "engine/core/registry.h"
#include "engine/core/world.h"
#include "engine/physics/physics_components.h"
#include "game/core/AudioManager.h"
#include "game/core/GlobalStringsContainer.h"
#include "game/hazards/waypoints.h"
#include "game/level/GameComplete.h"
#include "game/level/GameManager.h"
#include "game/level/GameOverController.h"

namespace qs::game {

using G = GlobalStringsContainer;

void TornadoAI::fields(Fields& f) {
    QS_SETTING(f, Waypoints);
    QS_SETTING(f, Speed, .min = 0, .unit = "m/s");
    QS_SETTING(f, curWayPoint, .min = 0);
    QS_SETTING(f, doPatrol);
    QS_STATE(f, Target);
    QS_STATE(f, MoveDirection);
    QS_STATE(f, Velocity);
    QS_STATE(f, agent);
    QS_STATE(f, Player);
    QS_SETTING(f, IsPlayerFollowing);
    QS_STATE(f, GameCompleteScript);
    QS_SETTING(f, TornadoCamera);
    QS_SETTING(f, TornadoPlayer);
}

void TornadoAI::messages(Messages& m) {
    m.routine("PerFormTornadoFun", [this] { return PerFormTornadoFun(); })
        .method_with<float>("AgentSpeed", [this](float s) { AgentSpeed(s); });
}

void TornadoAI::check(std::vector<std::string>& problems) const {
    check_waypoints(problems, "TornadoAI", "a tornado", Waypoints, curWayPoint);
    if (!object().get_component<NavMeshAgent>()) problems.push_back("TornadoAI: the tornado has no NavMeshAgent");
    if (!object().get_component<Rigidbody>()) problems.push_back("TornadoAI: the tornado has no Rigidbody");
    auto* c = object().get_component<Collider>();
    if (!c || !c->isTrigger) problems.push_back("TornadoAI: the tornado needs a trigger collider");
    if (!TornadoPlayer) problems.push_back("TornadoAI: no TornadoPlayer (the figure caught in the funnel)");
}

void TornadoAI::on_enable() { GameCompleteScript = world().find_component<GameComplete>(); }

void TornadoAI::start() {
    // A level's exit loaded after the tornado did not exist when the tornado came on; by
    // the first frame the whole scene does.
    if (!GameCompleteScript) GameCompleteScript = world().find_component<GameComplete>();
    if (has_waypoint(curWayPoint)) Target = Waypoints[static_cast<std::size_t>(curWayPoint)]->position();
    agent = object().get_component<NavMeshAgent>();
    body_ = object().get_component<Rigidbody>();
    Player = world().find_with_tag(tags::Player);
    if (!has_waypoint(curWayPoint)) {
        // The tornado's own position becomes the Target, so the agent is not sent to whatever
        // Target held before.
        stranded_ = true;
        Target = object().position();
        Log::error("TornadoAI: tornado " + (origin().empty() ? object().path() : origin()) +
                   " has no waypoint to start from; it stands still");
    }
}

void TornadoAI::update() {
    NavMeshAgent* nav = agent.get();
    Rigidbody* body = body_.get();
    // 1.
    if (nav) nav->SetDestination(Target);
    // 2.
    if (!wrap_past_last(Waypoints, curWayPoint, doPatrol, Velocity)) {
        // 3.
        if (!IsPlayerFollowing) {
            if (nav) nav->isStopped = false;
            // Read afresh each frame, so an index that steering advanced takes effect on the next
            // one.
            if (has_waypoint(curWayPoint)) Target = Waypoints[static_cast<std::size_t>(curWayPoint)]->position();
        } else if (Player && Player->compare_tag(tags::Player)) {
            Target = Player->position();
        } else {
            // Target keeps its last value for this frame's steering; the next frame returns to the
            // waypoints.
            IsPlayerFollowing = false;
        }
        // 4.
        steer_towards(Target, object().position(), body ? body->velocity() : Velocity, Speed, MoveDirection, Velocity,
                      curWayPoint);
    }
    // Comes after steering so that it overrides both the new Velocity and the isStopped = false of
    // step 3. It holds in a chase too.
    if (stranded_) {
        Velocity = Vec3{};
        if (nav) nav->isStopped = true;
    }
    // 5.
    if (body) body->set_velocity(Velocity);
    // 6.
    if (GameCompleteScript && GameCompleteScript->LevCrossCheck) IsPlayerFollowing = false;
}

void TornadoAI::on_trigger_enter(Collider& other) {
    // The touched object itself must carry the Player tag; a collider on a child with another tag
    // does not count.
    if (other.object().compare_tag(tags::Player)) start_routine(PerFormTornadoFun());
}

// Steering works from Speed and the agent from its own copy, so both have to change together.
// Before start() has found the agent, only Speed changes.
void TornadoAI::AgentSpeed(float Currentspeed) {
    if (agent) agent->speed = Currentspeed;
    Speed = Currentspeed;
}

// Everything up to the first wait happens in one go; the camera follows at 3 s and the game-over
// dialogue at 8 s.
Routine TornadoAI::PerFormTornadoFun() {
    // A death like any other: the level's music stops and the player cries out.
    if (auto* audio = AudioManager::instance.use()) {
        audio->StopMusic(G::GamePlayMusic);
        audio->PlaySound(G::TornadoSound);
        audio->PlaySound(G::PlayerCrySound);
    }
    // The panel tells what happened, and no bomb can be dropped by a player who is gone.
    if (Player)
        if (auto* over = Player->get_component<GameOverController>()) {
            over->SetDeathCause(death_cause::swept_away);
            over->BombButtonsDisableFun();
        }
    // No wait separates these two lines, so the player and the figure in the funnel change places
    // without a gap. Ending the chase next sends the tornado back to its waypoints.
    if (Player) Player->set_active(false);
    if (TornadoPlayer) TornadoPlayer->set_active(true);
    IsPlayerFollowing = false;
    co_await wait(3);
    if (TornadoCamera) TornadoCamera->set_active(true);
    co_await wait(5);
    // The dialogue is opened directly here, so the death cause has to be set earlier in this
    // routine.
    if (auto* gm = GameManager::Instance.use())
        if (gm->gameOverDialogue) gm->gameOverDialogue->set_active(true);
}

bool TornadoAI::has_waypoint(std::int32_t i) const {
    return game::has_waypoint(Waypoints, i);
}

QS_REGISTER_COMPONENT(TornadoAI)

}  // namespace qs::game
