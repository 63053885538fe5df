#pragma once
// Makes every game component type known to the data loader.

namespace qs::game {
void register_game_components();
// Puts the game's process-wide state (lists and flags kept for a whole run) back as at
// program start; the runner calls it as a run starts, so runs in one process (tests)
// never see each other's.
void begin_run();
}  // namespace qs::game
