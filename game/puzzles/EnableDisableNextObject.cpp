/*
 * Links tutorial zones into a chain. Coming on, a zone shows its own hint and hides its successor;
 * when the player enters, it switches the successor on, or marks the tutorial done if there is
 * none, and then hides its hint.
 */
#include "game/puzzles/EnableDisableNextObject.h"

#include "engine/core/log.h"
#include "engine/core/needs.h"
#include "engine/core/registry.h"
#include "engine/core/world.h"
#include "engine/physics/physics_components.h"
#include "game/core/GlobalStringsContainer.h"
#include "game/core/services.h"

namespace qs::game {

void EnableDisableNextObject::fields(Fields& f) {
    QS_SETTING(f, NextObjectToEnable);
    QS_SETTING(f, PreviousObjectToDisable);
    QS_STATE(f, tutorialHandlerScript);
}

void EnableDisableNextObject::needs(Needs& n) const { n.on_object<Collider>("a trigger collider", is_trigger); }

void EnableDisableNextObject::check(std::vector<std::string>& problems) const {
    if (!PreviousObjectToDisable)
        problems.push_back("EnableDisableNextObject: no PreviousObjectToDisable (the hint that shows this step)");
    // Only a zone without a successor writes the key, so the others need no handler.
    if (NextObjectToEnable) return;
    // The last step writes the handler's key; the handler lives somewhere in the same
    // level (switched on or not).
    const GameObject* root = &object();
    while (root->parent()) root = root->parent();
    // The search starts from the topmost parent because the handler need not be under this zone;
    // true includes objects that are switched off.
    if (root->get_component_in_children<TutorialHandler>(true)) return;
    problems.push_back(
        "EnableDisableNextObject: the last tutorial zone (no NextObjectToEnable) needs a TutorialHandler in the level");
}

void EnableDisableNextObject::on_enable() {
    tutorialHandlerScript = world().find_component<TutorialHandler>();
    if (NextObjectToEnable) NextObjectToEnable->set_active(false);
    if (PreviousObjectToDisable) PreviousObjectToDisable->set_active(true);
}

void EnableDisableNextObject::on_trigger_enter(Collider& other) {
    if (!other.object().compare_tag(tags::Player)) return;
    if (NextObjectToEnable) {
        NextObjectToEnable->set_active(true);
    } else if (tutorialHandlerScript) {
        // Nothing here switches the zone itself off, so entering it again runs this again.
        tutorialHandlerScript->MarkDone();
    } else if (!told_no_handler_) {
        // Limits the error to one report per zone, however often the player enters.
        told_no_handler_ = true;
        Log::error("Tutorial zone '" + object().path() +
                   "' is the last step but the scene has no TutorialHandler: the tutorial cannot be marked done");
    }
    if (PreviousObjectToDisable) PreviousObjectToDisable->set_active(false);
}

QS_REGISTER_COMPONENT(EnableDisableNextObject)

}  // namespace qs::game
