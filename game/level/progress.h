#pragma once
// The rule that moves stored progress on after a won or skipped stage.

namespace qs::game {

class playerPreferenceManagerScript;

// L = reached level, T = stage count, S = chosen level:
// if L < T: when S = L the reached level grows by one; the chosen level moves on by one;
// otherwise, if S < L: the chosen level moves on by one; otherwise nothing changes.
void AdvanceProgress(playerPreferenceManagerScript& store);

}  // namespace qs::game
