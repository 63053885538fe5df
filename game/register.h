#pragma once
// Makes every game component type known to the data loader.

namespace qs::game {
void register_game_components();
}  // namespace qs::game
