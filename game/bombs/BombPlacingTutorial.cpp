#include "game/bombs/BombPlacingTutorial.h"

#include "engine/core/log.h"
#include "engine/core/needs.h"
#include "engine/core/registry.h"
#include "engine/core/world.h"
#include "engine/physics/physics_components.h"
#include "game/bombs/BombController.h"
#include "game/bombs/BombPlacingController.h"
#include "game/bombs/SpecialBombController.h"
#include "game/core/GlobalStringsContainer.h"

namespace qs::game {

using G = GlobalStringsContainer;

void BombPlacingTutorial::fields(Fields& f) {
    QS_SETTING(f, EnableFollowingButton);
    QS_SETTING(f, BombButton);
    QS_STATE(f, BombControllerScript);
    QS_STATE(f, SpecialBombControllerScript);
}

void BombPlacingTutorial::messages(Messages& m) { m.method("DropLessonBomb", [this] { DropLessonBomb(); }); }

void BombPlacingTutorial::DropLessonBomb() {
    auto* placer = world().find_component<BombPlacingController>();
    if (!placer) {
        Log::warning("Bomb tutorial '" + object().path() + "': no player with a BombPlacingController to drop a bomb");
        return;
    }
    if (object().name() == kC4) placer->PlaceBombWithMaxRangeOnGroundForTutorial();
    else placer->PlaceBombOnGroundForTutorial();
}

void BombPlacingTutorial::needs(Needs& n) const { n.on_object<Collider>("a trigger collider", is_trigger); }

void BombPlacingTutorial::check(std::vector<std::string>& problems) const {
    if (EnableFollowingButton && !BombButton)
        problems.push_back("BombPlacingTutorial: EnableFollowingButton is set but there is no BombButton");
    const std::string& name = object().name();
    if (name != kSimple && name != kC4) return;  // a hold with no bomb of its own
    // A spot that comes on later (with the lesson's bomb button) finds the bomb dropped
    // before it; only one on from the start needs its bomb standing in the level.
    const GameObject* root = &object();
    for (;; root = root->parent()) {
        if (!root->active_self()) return;
        if (!root->parent()) break;
    }
    if (name == kSimple ? !root->get_component_in_children<BombController>(true)
                        : !root->get_component_in_children<SpecialBombController>(true))
        problems.push_back("BombPlacingTutorial: '" + name + "' sets off the level's " +
                           (name == kSimple ? "simple bomb (BombController)" : "C4 bomb (SpecialBombController)") +
                           ", but the level has none");
}

void BombPlacingTutorial::hold_bombs(bool on) {
    G::SimpleBombTutorial_PREF = on;
    G::c4BombTutorial_PREF = on;
}

void BombPlacingTutorial::on_enable() {
    hold_bombs(true);
    enabled_at_step_ = PhysicsSystem::of(world()).steps();
    if (EnableFollowingButton && BombButton) BombButton->set_active(true);
}

void BombPlacingTutorial::start() { find_bomb(); }

bool BombPlacingTutorial::find_bomb() {
    BombControllerScript = world().find_component<BombController>();
    SpecialBombControllerScript = world().find_component<SpecialBombController>();
    found_bomb_ = object().name() == kSimple ? static_cast<bool>(BombControllerScript)
                                             : static_cast<bool>(SpecialBombControllerScript);
    return found_bomb_;
}

void BombPlacingTutorial::on_destroy() { hold_bombs(false); }

void BombPlacingTutorial::on_trigger_enter(Collider& other) {
    if (!other.object().compare_tag(tags::Player)) return;
    const std::string& name = object().name();
    const bool simple = name == kSimple;
    if (!simple && name != kC4) return;
    // The overlap it came on with is reported at the next physics step.
    if (PhysicsSystem::of(world()).steps() <= enabled_at_step_ + 1) return;
    // The spot may be reached before its first frame (it came on round a moving player).
    if (!found_bomb_ && !find_bomb()) {
        if (!told_no_bomb_) {
            told_no_bomb_ = true;
            Log::warning("Bomb tutorial '" + object().path() + "' found no " + (simple ? "simple" : "C4") +
                         " bomb in the scene; its spot sets nothing off and lets the bombs go");
        }
        hold_bombs(false);
        return;
    }
    hold_bombs(false);
    // Once blasted, a bomb is gone; its fuse ran once and nothing is left to set off.
    if (simple && BombControllerScript) {
        BombControllerScript->IsBombReady = true;
        BombControllerScript->SetRadiusOfBomb();
    } else if (!simple && SpecialBombControllerScript) {
        SpecialBombControllerScript->start_routine("Explosion");
    }
}

QS_REGISTER_COMPONENT(BombPlacingTutorial)

}  // namespace qs::game
