/*
 * Start branches on whether the ads service already holds a consent choice: with one it
 * initialises ads and loads the next scene, without one it shows the dialog and stops. Yes and No
 * then store the answer, hide the dialog and load that same scene.
 */
#include "game/flow/ConsentScript.h"

#include "engine/core/registry.h"
#include "engine/core/world.h"
#include "game/core/services.h"

namespace qs::game {

void ConsentScript::fields(Fields& f) {
    QS_SETTING(f, nextSceneIndex);
    QS_SETTING(f, PrivacyPolicyLink);
    QS_SETTING(f, TermConditionsLink);
    QS_STATE(f, dialog);
}

void ConsentScript::messages(Messages& m) {
    m.method("Yes", [this] { Yes(); })
        .method("No", [this] { No(); })
        .method("openPrivacyPolicy", [this] { openPrivacyPolicy(); })
        .method("openTermPolicy", [this] { openTermPolicy(); });
}

void ConsentScript::start() {
    // Taken before the consent check because that branch shows it; without a child it stays empty,
    // which each use tests for.
    if (object().child_count() > 0) dialog = object().child(0);
    auto& a = ads(*this);
    if (!a.has_consent_choice()) {
        if (dialog) dialog->set_active(true);
        return;  // the player's answer goes on through Yes or No
    }
    a.initialise();
    world().load_scene(nextSceneIndex);
}

void ConsentScript::Yes() {
    auto& a = ads(*this);
    a.set_consent(true);
    if (dialog) dialog->set_active(false);
    // Asked again after the answer is set: ads start only if the choice reads back as made, while
    // the scene loads either way.
    if (a.has_consent_choice()) a.initialise();
    world().load_scene(nextSceneIndex);
}

void ConsentScript::No() {
    auto& a = ads(*this);
    if (dialog) dialog->set_active(false);
    a.set_consent(false);
    if (a.has_consent_choice()) a.initialise();
    world().load_scene(nextSceneIndex);
}

void ConsentScript::openPrivacyPolicy() { url_opener(*this).open(PrivacyPolicyLink); }
void ConsentScript::openTermPolicy() { url_opener(*this).open(TermConditionsLink); }

QS_REGISTER_COMPONENT(ConsentScript)

}  // namespace qs::game
