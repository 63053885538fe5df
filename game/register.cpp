#include "game/register.h"

#include "engine/core/registry.h"
#include "engine/ui/widgets.h"
#include "game/core/GlobalStringsContainer.h"
#include "game/core/playerPreferenceManagerScript.h"
#include "game/flow/ConsentScript.h"
#include "game/flow/SceneLoaderScript.h"

namespace qs::game {

void register_game_components() {
    register_ui_components();
    auto& r = ComponentRegistry::get();
    r.add<GlobalStringsContainer>();
    r.add<playerPreferenceManagerScript>();
    r.add<ConsentScript>();
    r.add<SceneLoaderScript>();
}

}  // namespace qs::game
