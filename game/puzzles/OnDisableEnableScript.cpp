/*
 * Passes its own enabling and disabling on to DisabledObj through set_active, and does nothing
 * when that reference is empty.
 */
#include "game/puzzles/OnDisableEnableScript.h"

#include "engine/core/registry.h"

namespace qs::game {

void OnDisableEnableScript::fields(Fields& f) { QS_SETTING(f, DisabledObj); }

void OnDisableEnableScript::on_enable() {
    if (DisabledObj) DisabledObj->set_active(true);
}

void OnDisableEnableScript::on_disable() {
    if (DisabledObj) DisabledObj->set_active(false);
}

QS_REGISTER_COMPONENT(OnDisableEnableScript)

}  // namespace qs::game
