#include "game/level/LevelTitle.h"

#include "engine/core/registry.h"
#include "engine/core/world.h"

namespace qs::game {

void LevelTitle::fields(Fields& f) { QS_SETTING(f, title); }

void TitleCard::fields(Fields& f) {
    QS_SETTING(f, Label);
    QS_SETTING(f, Seconds, .min = 0, .unit = "s");
}

void TitleCard::start() { start_routine(Show()); }

Routine TitleCard::Show() {
    // The manager keeps the level in play and drops the others as the scene opens; by
    // the first frame only that one is left.
    const LevelTitle* level = world().find_component<LevelTitle>();
    if (!level || level->title.empty() || !Label) {
        object().set_active(false);
        co_return;
    }
    Label->text = level->title;
    co_await wait(Seconds);
    object().set_active(false);
}

QS_REGISTER_COMPONENT(LevelTitle)
QS_REGISTER_COMPONENT(TitleCard)

}  // namespace qs::game
