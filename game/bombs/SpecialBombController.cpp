/*
 * Runs a bomb's fuse once and then hands over to the beams. Explosion() is reached by the player's
 * touch or by name from the tutorial spot, and the expl flag lets only the first start through. It
 * drives the digits, the sounds and finally the switch that enables BomberController.
 */
#include "game/bombs/SpecialBombController.h"

#include "engine/core/registry.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/physics/physics_components.h"
#include "game/bombs/BomberController.h"
#include "game/core/AudioManager.h"
#include "game/core/GlobalStringsContainer.h"

namespace qs::game {

using G = GlobalStringsContainer;

void SpecialBombController::fields(Fields& f) {
    QS_SETTING(f, BombCounting);
    QS_SETTING(f, BomberControllerScript);
    QS_STATE(f, expl);
}

// BombPlacingTutorial starts the fuse by this exact string, so the two must be changed together.
void SpecialBombController::messages(Messages& m) { m.routine("Explosion", [this] { return Explosion(); }); }

void SpecialBombController::check(std::vector<std::string>& problems) const {
    if (!BombCounting) problems.push_back("SpecialBombController: no BombCounting text for the fuse digits");
    if (!BomberControllerScript) problems.push_back("SpecialBombController: no BomberControllerScript to fire the beams");
    auto* box = object().get_component<BoxCollider>();
    if (!box || !box->isTrigger) problems.push_back("SpecialBombController: the bomb needs a trigger BoxCollider (arming)");
}

// The tutorial flag blocks only arming by touch; a start by name does not pass through this test.
void SpecialBombController::on_trigger_enter(Collider& other) {
    if (other.object().compare_tag(tags::Player) && !G::c4BombTutorial_PREF) start_routine("Explosion");
}

void SpecialBombController::show(const char* digit) {
    if (BombCounting) BombCounting->text = digit;
}

Routine SpecialBombController::Explosion() {
    // expl is never cleared here, so a second touch during or after the fuse ends at once and
    // cannot restart the count.
    if (expl) co_return;
    expl = true;
    // Said when it matters, once a bomb: the fuse runs and the beams fire, unseen.
    if (!BombCounting) Log::error("C4 bomb '" + object().path() + "' has no BombCounting text; its fuse shows no digits");
    // Held as a handle: the fuse runs over many frames.
    Ref<AudioManager> audio = AudioManager::instance.use();
    if (audio) audio->StopMusic(G::GamePlayMusic);
    const char* digits[] = {"1", "2", "3", "4"};
    // The waits add up to 1.3 s, and the last digit appears after 0.4 + 0.4 + 0.3 = 1.1 s.
    const double waits[] = {0.4, 0.4, 0.3, 0.2};
    for (int i = 0; i < 4; ++i) {
        show(digits[i]);
        if (audio) audio->PlaySound(G::BombBeepSound);
        co_await wait(waits[i]);
    }
    // The blast: the beams take over from the fuse.
    if (auto* box = object().get_component<BoxCollider>()) box->set_enabled(false);
    if (BombCounting) BombCounting->object().set_active(false);
    // Enabling starts the beams' own 1.3 s clock, so firing ends about 2.6 s after arming.
    if (BomberControllerScript) BomberControllerScript->set_enabled(true);
    if (audio) {
        audio->PlaySound(G::BombBlastSound);
        // Resumes the music stopped when the fuse began.
        audio->PlayMusic(G::GamePlayMusic);
    }
    co_await wait(1);
}

QS_REGISTER_COMPONENT(SpecialBombController)

}  // namespace qs::game
