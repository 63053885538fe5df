/*
 * Turns the player's first step on the button into a timed release of guards. on_trigger_enter
 * sets ZombieButtonPressed and starts ZombieFunCalling, which presses the button through
 * DisableZombieButton, swaps the music and then wakes the linked guards in list order. The guards
 * are driven only by writing two of their fields. Both steps can also be reached by message, and
 * that way does not consult ZombieButtonPressed.
 */
#include "game/hazards/ZombiesTrigger.h"

#include <string>

#include "engine/core/log.h"
#include "engine/core/needs.h"
#include "engine/core/registry.h"
#include "engine/core/world.h"
#include "engine/physics/physics_components.h"
#include "game/core/AudioManager.h"
#include "game/core/GlobalStringsContainer.h"

namespace qs::game {

using G = GlobalStringsContainer;

void ZombiesTrigger::fields(Fields& f) {
    QS_SETTING(f, ButtonMoveDownAnimation);
    QS_SETTING(f, SkeletonFadeOffAnimation);
    QS_STATE(f, ZombieButtonPressed);
    QS_SETTING(f, Z_enemyAI_Parent);
}

void ZombiesTrigger::messages(Messages& m) {
    m.routine("ZombieFunCalling", [this] { return ZombieFunCalling(); })
        .method("DisableZombieButton", [this] { DisableZombieButton(); });
}

void ZombiesTrigger::check(std::vector<std::string>& problems) const {
    if (!ButtonMoveDownAnimation) problems.push_back("ZombiesTrigger: no ButtonMoveDownAnimation (the button's sinking)");
    if (!SkeletonFadeOffAnimation) problems.push_back("ZombiesTrigger: no SkeletonFadeOffAnimation");
    for (std::size_t i = 0; i < Z_enemyAI_Parent.size(); ++i)
        if (!Z_enemyAI_Parent[i]) problems.push_back("ZombiesTrigger: Z_enemyAI_Parent[" + std::to_string(i) + "] is empty");
}

void ZombiesTrigger::needs(Needs& n) const { n.on_object<Collider>("a trigger collider", is_trigger); }

void ZombiesTrigger::on_trigger_enter(Collider& other) {
    if (!other.object().compare_tag(tags::Player) || ZombieButtonPressed) return;
    // Set before the routine starts, so a second entry during the release cannot begin another
    // one.
    ZombieButtonPressed = true;
    start_routine(ZombieFunCalling());
}

// Each linked part is tested on its own, so a missing sound manager or tween leaves the other
// effects working.
void ZombiesTrigger::DisableZombieButton() {
    if (auto* audio = AudioManager::instance.use()) audio->PlaySound(G::ZombieButtonPressedSound);
    if (ButtonMoveDownAnimation) ButtonMoveDownAnimation->restart();
    if (SkeletonFadeOffAnimation) SkeletonFadeOffAnimation->pause();
    if (ButtonMoveDownAnimation) ButtonMoveDownAnimation->object().set_local_scale({1, 0.04f, 1});
}

Routine ZombiesTrigger::ZombieFunCalling() {
    DisableZombieButton();
    co_await wait(1);
    if (auto* audio = AudioManager::instance.use()) {
        audio->StopMusic(G::GamePlayMusic);
        audio->PlayMusic(G::ZombieBgMusic);
    }
    // Zombie i is due 1 + 3 * i seconds after the press: the first at 1 s, the third at 7 s. The
    // reference is resolved again on each turn because a zombie can vanish during the waits.
    for (std::size_t i = 0; i < Z_enemyAI_Parent.size(); ++i) {
        if (EnemyAI* z = Z_enemyAI_Parent[i].get()) {
            z->IsPlayerFollowing = true;
            z->enemyOnStartModeType = EnemyOnStartModeType::WALKING;
        } else {
            // Bombed before its turn, or never linked: the others still come.
            Log::warning("ZombiesTrigger: zombie " + std::to_string(i) + " of " + object().path() +
                         " is gone; the others are released");
        }
        // An empty entry uses up its 3 s as well, so the later zombies keep their times.
        co_await wait(3);
    }
}

QS_REGISTER_COMPONENT(ZombiesTrigger)

}  // namespace qs::game
