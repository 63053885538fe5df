/*
 * Runs two independent blink loops, one for whole objects and one for images, each started only if
 * its list has entries. A full cycle takes two phases, one second in all.
 */
#include "game/puzzles/EnableDisableBlinkObjects.h"

#include "engine/core/registry.h"
#include "engine/ui/widgets.h"

namespace qs::game {

void EnableDisableBlinkObjects::fields(Fields& f) {
    QS_SETTING(f, GameObjects);
    QS_SETTING(f, ImagesGameObjects);
}

void EnableDisableBlinkObjects::messages(Messages& m) {
    m.routine("ShowHideCall", [this] { return ShowHideCall(); })
        .routine("ShowHideCall2", [this] { return ShowHideCall2(); });
}

void EnableDisableBlinkObjects::start() {
    if (!GameObjects.empty()) start_routine(ShowHideCall());
    if (!ImagesGameObjects.empty()) start_routine(ShowHideCall2());
}

Routine EnableDisableBlinkObjects::ShowHideCall() {
    show_objects(false);
    co_await wait(kPhase);
    show_objects(true);
    co_await wait(kPhase);
    // Each round ends by starting the next as a new routine. This component's own object must not
    // be in GameObjects: switching it off would end the waiting routine, and nothing would show it
    // again.
    start_routine(ShowHideCall());
}

Routine EnableDisableBlinkObjects::ShowHideCall2() {
    show_images(false);
    co_await wait(kPhase);
    show_images(true);
    co_await wait(kPhase);
    start_routine(ShowHideCall2());
}

void EnableDisableBlinkObjects::show_objects(bool on) {
    for (const auto& o : GameObjects)
        if (o) o->set_active(on);
}

void EnableDisableBlinkObjects::show_images(bool on) {
    // Only the Image is switched; an entry without one is skipped.
    for (const auto& o : ImagesGameObjects)
        if (o)
            if (auto* image = o->get_component<Image>()) image->set_enabled(on);
}

QS_REGISTER_COMPONENT(EnableDisableBlinkObjects)

}  // namespace qs::game
