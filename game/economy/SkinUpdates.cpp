/*
 * Dresses a character model in the stored skin each time it is enabled, fetching its figure first.
 * The selection is also written back, so a stored value out of range is replaced by 0.
 */
#include "game/economy/SkinUpdates.h"

#include "engine/core/registry.h"
#include "engine/core/game_object.h"
#include "game/core/playerPreferenceManagerScript.h"
#include "game/economy/wallet.h"

namespace qs::game {

void SkinUpdates::fields(Fields& f) {
    QS_SETTING(f, PlayerMeshes);
    QS_STATE(f, PlayerMesh);
}

void SkinUpdates::on_enable() {
    PlayerMesh = object().get_component<FigureRenderer>();
    UpdatePlayerSkin(economy::selected_skin());
}

void SkinUpdates::UpdatePlayerSkin(int SkinNo) {
    if (!economy::valid_skin(SkinNo)) return;
    if (auto* store = playerPreferenceManagerScript::instance.use()) store->SetdefaultSkin(SkinNo);
    int look = 0;
    if (PlayerMesh && economy::skin_look(PlayerMeshes, SkinNo, look, *this)) PlayerMesh->set_skin(look);
}

QS_REGISTER_COMPONENT(SkinUpdates)

}  // namespace qs::game
