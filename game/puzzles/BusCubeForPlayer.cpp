#include "game/puzzles/BusCubeForPlayer.h"

#include "engine/core/registry.h"
#include "engine/physics/physics_components.h"
#include "game/core/GlobalStringsContainer.h"
#include "game/level/GameManager.h"

namespace qs::game {

namespace {

GameObject* the_player(Collider& other) {
    if (!other.object().compare_tag(tags::Player)) return nullptr;
    auto* gm = GameManager::Instance.get();
    // Without a manager (a test room, a designer's scene) the body that touched is the player.
    return gm && gm->player ? gm->player.get() : &other.object();
}

}  // namespace

void BusCubeForPlayer::fields(Fields& f) { QS_STATE(f, TempPlayerParent); }

void BusCubeForPlayer::on_collision_enter(Collider& other) {
    GameObject* player = the_player(other);
    if (!player) return;
    // A second touch while riding must not take the carrier for the parent to return to.
    if (!riding_) TempPlayerParent = player->parent();
    riding_ = true;
    player->set_parent(object().parent(), true);
}

void BusCubeForPlayer::on_collision_exit(Collider& other) {
    GameObject* player = the_player(other);
    if (!player || !riding_) return;
    riding_ = false;
    // An empty parent is the top of the scene, also when the old parent is gone.
    player->set_parent(TempPlayerParent.get(), true);
    TempPlayerParent = nullptr;
}

QS_REGISTER_COMPONENT(BusCubeForPlayer)

}  // namespace qs::game
