/*
 * Offers the two footstep handlers as messages under their own names and plays the left or right
 * sound through the shared audio manager, staying silent when that manager yields no instance.
 */
#include "game/puzzles/PlayerFootSteps.h"

#include "engine/core/registry.h"
#include "game/core/AudioManager.h"
#include "game/core/GlobalStringsContainer.h"

namespace qs::game {

void PlayerFootSteps::messages(Messages& m) {
    m.method("LeftFootStep", [this] { LeftFootStep(); }).method("RightFootStep", [this] { RightFootStep(); });
}

void PlayerFootSteps::LeftFootStep() {
    if (auto* one = AudioManager::instance.use()) one->PlaySound(GlobalStringsContainer::LeftFootStepSound);
}

void PlayerFootSteps::RightFootStep() {
    if (auto* one = AudioManager::instance.use()) one->PlaySound(GlobalStringsContainer::RightFootStepSound);
}

QS_REGISTER_COMPONENT(PlayerFootSteps)

}  // namespace qs::game
