/*
 * Runs the win once the player walks into the exit's trigger. The trigger handler remembers the
 * player and starts LevWinFun, which switches the player off, stores the progress at once and then
 * plays a timed celebration that ends with the level-complete panel. LevCrossCheck is set before
 * the first wait, so a second touch or a LevWinFun message during the celebration does not count
 * the win again.
 */
#include "game/level/GameComplete.h"

#include "engine/core/registry.h"
#include "engine/core/needs.h"
#include "engine/core/world.h"
#include "engine/physics/physics_components.h"
#include "game/core/AudioManager.h"
#include "game/core/GlobalStringsContainer.h"
#include "game/level/GameManager.h"
#include "game/level/GameOverController.h"
#include "game/level/progress.h"

namespace qs::game {

using G = GlobalStringsContainer;

void GameComplete::fields(Fields& f) {
    QS_SETTING(f, PlayerExitCamera);
    QS_SETTING(f, playerInSlowRunningMotion);
    QS_SETTING(f, GameWinPose);
    QS_STATE(f, Player);
    QS_SETTING(f, ShurliyaanParticle);
    QS_STATE(f, LevCrossCheck);
}

void GameComplete::messages(Messages& m) { m.routine("LevWinFun", [this] { return LevWinFun(); }); }

void GameComplete::needs(Needs& n) const { n.on_object<Collider>("a trigger collider", is_trigger); }

void GameComplete::on_enable() {
    for (auto* o : {&PlayerExitCamera, &playerInSlowRunningMotion, &ShurliyaanParticle})
        if (*o) (*o)->set_active(false);
}

void GameComplete::on_trigger_enter(Collider& other) {
    if (!other.object().compare_tag(tags::Player)) return;
    Player = other.object();
    start_routine(LevWinFun());
}

Routine GameComplete::LevWinFun() {
    if (LevCrossCheck) co_return;
    // Player is filled by the trigger; if the routine is started by message before any touch it
    // can be empty, and the win goes on with nobody to switch off.
    if (Player) {
        if (auto* over = Player->get_component<GameOverController>())
            if (CharacterMotor* m = over->motor()) m->set_enabled(false);
        Player->set_active(false);
    }
    if (auto* gm = GameManager::Instance.use()) {
        if (gm->SimpleBombButton) gm->SimpleBombButton->interactable = false;
        if (gm->c4BombButton) gm->c4BombButton->interactable = false;
    }
    if (PlayerExitCamera) PlayerExitCamera->set_active(true);
    if (playerInSlowRunningMotion) playerInSlowRunningMotion->set_active(true);
    LevCrossCheck = true;
    // The win is kept from the moment the exit is reached: the player may pause, go
    // home or quit during the celebration.
    if (auto* store = playerPreferenceManagerScript::instance.use()) {
        // The transaction lives to the end of this block, so it spans both writes. With the retry
        // mark at 0, a later stage that draws its level picks a fresh one instead of the stored
        // one.
        auto win = store->transaction();
        store->SetRetryLevelCheck(0);
        AdvanceProgress(*store);
    }
    co_await wait(0.1);
    if (auto* audio = AudioManager::instance.use()) {
        audio->StopMusic(G::GamePlayMusic);
        audio->PlaySound(G::GameWinSound);
    }
    co_await wait(1);
    if (auto* audio = AudioManager::instance.use()) audio->PlayMusic(G::MainMenuMusic);
    co_await wait(0.1);
    if (PlayerExitCamera) PlayerExitCamera->set_active(false);
    if (playerInSlowRunningMotion) playerInSlowRunningMotion->set_active(false);
    if (ShurliyaanParticle) ShurliyaanParticle->set_active(true);
    if (GameWinPose) GameWinPose->set_active(true);
    // The waits add up to 0.1 + 1 + 0.1 + 1.5 + 3 = 5.7 seconds from the touch to the panel.
    co_await wait(1.5);
    co_await wait(3);
    if (auto* gm = GameManager::Instance.use())
        if (gm->LevelCompleteDialogue) gm->LevelCompleteDialogue->set_active(true);
}

QS_REGISTER_COMPONENT(GameComplete)

}  // namespace qs::game
