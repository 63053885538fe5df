/*
 * Makes a texture list settable and a routine callable by name; the routine waits one second and
 * ends without reading the list.
 */
#include "game/flow/ButtonTextureChange.h"

#include "engine/core/registry.h"

namespace qs::game {

void ButtonTextureChange::fields(Fields& f) { QS_SETTING(f, Textures); }

void ButtonTextureChange::messages(Messages& m) { m.routine("SwappingTextures", [this] { return SwappingTextures(); }); }

Routine ButtonTextureChange::SwappingTextures() { co_await wait(1); }

QS_REGISTER_COMPONENT(ButtonTextureChange)

}  // namespace qs::game
