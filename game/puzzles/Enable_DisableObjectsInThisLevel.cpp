/*
 * Applies two lists of switches once, in start(), skipping empty references; nothing here repeats
 * it, so what other code does to those objects later stands.
 */
#include "game/puzzles/Enable_DisableObjectsInThisLevel.h"

#include "engine/core/registry.h"

namespace qs::game {

void Enable_DisableObjectsInThisLevel::fields(Fields& f) {
    QS_SETTING(f, ObjectsToEnable);
    QS_SETTING(f, ObjectsToDisable);
}

void Enable_DisableObjectsInThisLevel::start() {
    for (const auto& o : ObjectsToEnable)
        if (o) o->set_active(true);
    for (const auto& o : ObjectsToDisable)
        if (o) o->set_active(false);
}

QS_REGISTER_COMPONENT(Enable_DisableObjectsInThisLevel)

}  // namespace qs::game
