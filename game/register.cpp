#include "game/register.h"

#include "game/level/level_file.h"
#include "game/promotion/promotion_services.h"

namespace qs::game {

// Every component type, the engine's and the game's, registers itself from its own file
// (QS_REGISTER_COMPONENT) and its library is linked whole, so no list of them is kept
// here. The level file loader is a scene-file hook, not a component.
void register_game_components() { register_level_loader(); }

void begin_run() { reset_promotion_state(); }

}  // namespace qs::game
