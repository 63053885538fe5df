/*
 * Moves stored progress on by one stage; all three values are read before the first write, so the
 * comparisons and S + 1 use the old state.
 */
#include "game/level/progress.h"

#include "game/core/playerPreferenceManagerScript.h"

namespace qs::game {

void AdvanceProgress(playerPreferenceManagerScript& store) {
    const int L = store.GetLevel();
    const int T = store.GetTotalLevelsInGame();
    const int S = store.GetCurrentSelectedLevel();
    if (L < T) {
        if (S == L) store.SetLevel(1);
        store.SetCurrentSelectedLevel(S + 1);
    } else if (S < L) {
        store.SetCurrentSelectedLevel(S + 1);
    }
}

}  // namespace qs::game
