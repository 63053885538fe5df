/*
 * Starts the game-over routine for a player in the water who is not riding a carrier. Enter and
 * stay events share one check, so a player who rides in and then steps off inside the volume is
 * caught by a later stay event.
 */
#include "game/puzzles/DrowningWater.h"

#include "engine/core/registry.h"
#include "engine/core/needs.h"
#include "engine/core/world.h"
#include "engine/physics/physics_components.h"
#include "game/core/GlobalStringsContainer.h"
#include "game/level/GameOverController.h"
#include "game/puzzles/BusCubeForPlayer.h"

namespace qs::game {

namespace {

// Whether the player stands on a carrier's deck: its parent is a carrier whose block it boarded.
bool riding(const GameObject& player) {
    const GameObject* carrier = player.parent();
    if (!carrier) return false;
    // Boarding puts the player beside the block, under the same parent, so the block is looked for
    // among the parent's children, not on the parent itself.
    for (const auto& child : carrier->children())
        if (const auto* deck = child->get_component<BusCubeForPlayer>(); deck && deck->riding()) return true;
    return false;
}

}  // namespace

void DrowningWater::fields(Fields& f) { QS_SETTING(f, Cause); }

void DrowningWater::needs(Needs& n) const { n.on_object<Collider>("a trigger collider", is_trigger); }

void DrowningWater::on_trigger_enter(Collider& other) { on_trigger_stay(other); }

void DrowningWater::on_trigger_stay(Collider& other) {
    GameObject& player = other.object();
    if (!player.compare_tag(tags::Player) || riding(player)) return;
    if (auto* over = player.get_component<GameOverController>()) over->start_routine(over->GameOverFunctionForBombBlast(Cause));
}

QS_REGISTER_COMPONENT(DrowningWater)

}  // namespace qs::game
