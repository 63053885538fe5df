#include "game/puzzles/OnStartUnFreezePositionOfPlayer.h"

#include "engine/core/registry.h"
#include "engine/physics/physics_components.h"
#include "game/level/GameManager.h"

namespace qs::game {

namespace {

Rigidbody* player_body() {
    auto* gm = GameManager::Instance.get();
    return gm && gm->player ? gm->player->get_component<Rigidbody>() : nullptr;
}

}  // namespace

void OnStartUnFreezePositionOfPlayer::messages(Messages& m) {
    m.routine("UpdatePlayerYaxisPostion", [this] { return UpdatePlayerYaxisPostion(); });
}

void OnStartUnFreezePositionOfPlayer::start() { start_routine(UpdatePlayerYaxisPostion()); }

// Every six seconds the player's height is let go for one second, so that a player
// lifted onto a ledge or a carrier settles there, then locked again. Written as a loop
// rather than a routine that restarts itself: the same schedule, one routine object.
Routine OnStartUnFreezePositionOfPlayer::UpdatePlayerYaxisPostion() {
    for (;;) {
        if (Rigidbody* body = player_body()) body->release_constraints();
        co_await wait(1);
        if (Rigidbody* body = player_body()) body->set_constraints(physics::Constraints::freeze_position_y);
        co_await wait(5);
    }
}

QS_REGISTER_COMPONENT(OnStartUnFreezePositionOfPlayer)

}  // namespace qs::game
