#include "game/puzzles/PlayerFootSteps.h"

#include "game/core/AudioManager.h"
#include "game/core/GlobalStringsContainer.h"

namespace qs::game {

void PlayerFootSteps::messages(Messages& m) {
    m.method("LeftFootStep", [this] { LeftFootStep(); }).method("RightFootStep", [this] { RightFootStep(); });
}

void PlayerFootSteps::LeftFootStep() {
    if (AudioManager::instance) AudioManager::instance->PlaySound(GlobalStringsContainer::LeftFootStepSound);
}

void PlayerFootSteps::RightFootStep() {
    if (AudioManager::instance) AudioManager::instance->PlaySound(GlobalStringsContainer::RightFootStepSound);
}

}  // namespace qs::game
