/*
 * Registers the marker type, so level data can name it.
 */
#include "game/puzzles/PowerSpeedPuzzle.h"

#include "engine/core/registry.h"

namespace qs::game {

QS_REGISTER_COMPONENT(PowerSpeedPuzzle)

}  // namespace qs::game
