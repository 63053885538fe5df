/*
 * Lights the player's trails and raises the static power flag that PlayerCharacterAnimator reads,
 * then ends both after a wait. DisableDelayTime joins the two halves: each activation raises it,
 * and the end routine uses it to choose its waits and sets it back to zero.
 */
#include "game/puzzles/PlayerTrailController.h"

#include "engine/core/registry.h"
#include "game/puzzles/PlayerCharacterAnimator.h"

namespace qs::game {

void PlayerTrailController::fields(Fields& f) {
    QS_SETTING(f, TrailObjects);
    QS_STATE(f, DisableDelayTime);
}

void PlayerTrailController::messages(Messages& m) {
    m.method("EnablePlayerPowerTrails", [this] { EnablePlayerPowerTrails(); })
        .method("DisablePlayerPowerTrails", [this] { DisablePlayerPowerTrails(); })
        .routine("StopRendringTrails", [this] { return StopRendringTrails(); });
}

void PlayerTrailController::start() {
    for (auto& trail : TrailObjects)
        if (trail) {
            trail->emitting = false;
            trail->Clear();
        }
}

void PlayerTrailController::on_destroy() {
    // The flag is shared by the whole process, so it is cleared here just when this controller
    // still has activations counted.
    if (DisableDelayTime > 0) PlayerCharacterAnimator::PlayerInPowerMode = false;
}

void PlayerTrailController::EnablePlayerPowerTrails() {
    ++DisableDelayTime;
    // Power mode comes with the trails: with none to light, it does not start.
    for (auto& trail : TrailObjects) {
        if (trail) trail->emitting = true;
        PlayerCharacterAnimator::PlayerInPowerMode = true;
    }
}

Routine PlayerTrailController::StopRendringTrails() {
    // One pad: 3 + 3 = 6 s. With a second pad at 2 s, the first routine finds 2 at 3 s, skips the
    // next wait and takes the 5, ending at 8 s.
    co_await wait(3);
    // The count is read afresh at each step: pads stepped on meanwhile lengthen the wait.
    if (DisableDelayTime == 1) co_await wait(3);
    if (DisableDelayTime == 2) co_await wait(5);
    if (DisableDelayTime == 3) co_await wait(7);
    if (DisableDelayTime == 4) co_await wait(9);
    for (std::int32_t n = 5; n <= 10; ++n)
        if (DisableDelayTime == n) co_await wait(10);
    for (auto& trail : TrailObjects) {
        if (trail) trail->emitting = false;
        PlayerCharacterAnimator::PlayerInPowerMode = false;
        DisableDelayTime = 0;
    }
}

void PlayerTrailController::DisablePlayerPowerTrails() { start_routine(StopRendringTrails()); }

QS_REGISTER_COMPONENT(PlayerTrailController)

}  // namespace qs::game
