/*
 * Helpers that promotion's boxes and panels build their rotations from. Hiding works through the
 * fade group, so a hidden object stays active and its routines are not cut off.
 */
#include "game/promotion/rotation.h"

#include "engine/core/world.h"
#include "engine/ui/widgets.h"

namespace qs::game {

void hide(GameObject& object) {
    if (auto* g = object.get_component<CanvasGroup>()) {
        g->alpha = 0;
        g->interactable = false;
        g->blocksRaycasts = false;
    }
}

void show(GameObject& object) {
    if (auto* g = object.get_component<CanvasGroup>()) {
        g->alpha = 1;
        g->interactable = true;
        g->blocksRaycasts = true;
    }
}

ItemGame* copy_item(const ItemGame& item, GameObject& parent) {
    GameObject& copy = parent.world().instantiate(item.object(), &parent);
    auto* made = copy.get_component<ItemGame>();
    // The record is handed over separately, after the copy is made. Without an ItemGame the result
    // is null, though the copied object stays under parent.
    if (made) made->myData = item.myData;
    return made;
}

Routine wait_real(World& world, double seconds) {
    const double until = world.unscaled_time() + seconds;
    // A hair early rather than a frame late, when frame times do not add up exactly.
    co_await wait_until([&world, until] { return world.unscaled_time() >= until - 1e-6; });
}

}  // namespace qs::game
