#include "game/register.h"

#include "engine/audio/audio_source.h"
#include "engine/core/registry.h"
#include "engine/gfx/gfx.h"
#include "engine/input/register_input.h"
#include "engine/nav/register_nav.h"
#include "engine/physics/physics_components.h"
#include "engine/ui/widgets.h"
#include "game/level/level_file.h"
#include "game/promotion/promotion_services.h"

namespace qs::game {

// Game components register themselves from their own files (QS_REGISTER_COMPONENT) and the
// whole game archive is linked, so no list of them is kept here. The engine's modules are
// static libraries whose unreferenced objects the linker may drop; calling each module's
// registration keeps them linked.
void register_game_components() {
    register_ui_components();
    register_audio_components();
    register_gfx_components();
    register_physics_components();
    register_input_components();
    register_nav_components();
    register_level_loader();
}

void begin_run() { reset_promotion_state(); }

}  // namespace qs::game
