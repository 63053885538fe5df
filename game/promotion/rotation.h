#pragma once
// What boxes and panels share: hiding and showing an object through its fade group,
// copying a promotion item under a box, and the rotation's wait.

#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/routine.h"
#include "engine/core/world.h"
#include "game/promotion/ItemGame.h"

namespace qs::game {

// Opacity 0 and no taps; opacity 1 and taps. An object without a fade group is left as it is.
void hide(GameObject& object);
void show(GameObject& object);

// A copy of item under parent (keeping its local placement) with the item's record.
ItemGame* copy_item(const ItemGame& item, GameObject& parent);

// How long each game is shown in a rotation.
inline constexpr double kRotationSeconds = 3;

// Waits that many seconds of real time. The rotations count real time, so that a panel
// on the pause screen (where game time stands still) still turns.
Routine wait_real(World& world, double seconds);

inline GameObject& object_of(const ItemGame& item) { return item.object(); }
inline GameObject& object_of(GameObject& object) { return object; }

// The rotation: hide every entry of list, show entry b, wait; from the first again
// after the last. It ends at the start of a round when the list is empty, or when
// holder (if given) has no children. It takes pointers: g++ 12 at -O2 left this
// coroutine template's reference parameters dangling once it had suspended.
template <class T>
Routine rotate(World* world, const std::vector<Ref<T>>* list, const GameObject* holder = nullptr) {
    while (!list->empty() && (!holder || holder->child_count() > 0)) {
        for (std::size_t b = 0; b < list->size(); ++b) {
            for (std::size_t i = 0; i < list->size(); ++i)
                if (const Ref<T>& entry = (*list)[i]) hide(object_of(*entry));
            if (const Ref<T>& shown = (*list)[b]) show(object_of(*shown));
            co_await wait_real(*world, kRotationSeconds);
        }
    }
}

}  // namespace qs::game
