#include "game/core/SaveNotice.h"

#include "engine/core/registry.h"
#include "game/core/services.h"

namespace qs::game {

void SaveNotice::fields(Fields& f) { QS_SETTING(f, notice); }

void SaveNotice::update() {
    if (!notice) return;
    // Asked every frame: a lock that goes away lets the held writes through, and the
    // notice goes with them.
    const bool show = !stored_settings(*this).saving();
    if (notice->active_self() != show) notice->set_active(show);
}

QS_REGISTER_COMPONENT(SaveNotice)

}  // namespace qs::game
