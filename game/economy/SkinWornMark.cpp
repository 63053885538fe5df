#include "game/economy/SkinWornMark.h"

#include "engine/core/registry.h"
#include "game/core/playerPreferenceManagerScript.h"

namespace qs::game {

void SkinWornMark::fields(Fields& f) {
    QS_SETTING(f, SkinButtons);
    QS_SETTING(f, Mark);
}

void SkinWornMark::start() {
    // Only an owned skin's button takes a tap, and a tap wears it: the mark follows taps.
    for (std::size_t i = 0; i < SkinButtons.size(); ++i)
        if (SkinButtons[i])
            SkinButtons[i]->onClick.add_listener([self = Ref<SkinWornMark>(this), i] {
                if (self) self->mark(static_cast<int>(i));
            });
    // The chooser has put the stored skin on (and set a stored one out of range back
    // to 0, saying so) before any first frame.
    if (auto* store = playerPreferenceManagerScript::instance.use()) mark(store->GetdefaultSkin());
}

void SkinWornMark::mark(int skin) {
    if (!Mark || skin < 0 || static_cast<std::size_t>(skin) >= SkinButtons.size() || !SkinButtons[static_cast<std::size_t>(skin)])
        return;
    Mark->set_parent(&SkinButtons[static_cast<std::size_t>(skin)]->object(), false);
    Mark->set_active(true);
}

QS_REGISTER_COMPONENT(SkinWornMark)

}  // namespace qs::game
