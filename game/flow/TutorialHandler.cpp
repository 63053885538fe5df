/*
 * Switches two lists of objects by a stored integer and records when the tutorial is finished.
 * on_enable reads the key; MarkDone starts a routine that waits for the win and stores 1. The
 * lists stay as they are at that moment and change at the next enable.
 */
#include "game/flow/TutorialHandler.h"

#include "engine/core/registry.h"
#include "engine/core/world.h"
#include "game/core/services.h"
#include "game/level/GameComplete.h"

namespace qs::game {

void TutorialHandler::fields(Fields& f) {
    QS_SETTING(f, TypePrefsStringForThisLev);
    QS_SETTING(f, TutorialsObjects);
    QS_SETTING(f, LevelObjects);
    QS_STATE(f, IsTutorialActive);
}

void TutorialHandler::check(std::vector<std::string>& problems) const {
    // An empty key would be shared by every tutorial that forgot its own.
    if (TypePrefsStringForThisLev.empty())
        problems.push_back("TutorialHandler: TypePrefsStringForThisLev is empty (each tutorial needs its own stored key)");
}

void TutorialHandler::on_enable() {
    IsTutorialActive = stored_settings(*this).get_int(TypePrefsStringForThisLev).value_or(0);
    const bool done = IsTutorialActive != 0;
    for (const auto& o : TutorialsObjects)
        if (o) o->set_active(!done);
    for (const auto& o : LevelObjects)
        if (o) o->set_active(done);
}

void TutorialHandler::MarkDone() {
    // Repeated calls would each start a waiting routine.
    if (marking_) return;
    marking_ = true;
    start_routine(MarkDoneOnWin());
}

Routine TutorialHandler::MarkDoneOnWin() {
    // The wait also ends when the exit is gone, so LevCrossCheck is not read through an empty
    // reference.
    if (Ref<GameComplete> exit = world().find_component<GameComplete>())
        co_await wait_until([exit] { return !exit || exit->LevCrossCheck; });
    stored_settings(*this).set_int(TypePrefsStringForThisLev, 1);
}

QS_REGISTER_COMPONENT(TutorialHandler)

}  // namespace qs::game
