/*
 * Puts a chosen skin on the player and enables the buttons of owned skins. Waking grants the free
 * skins, refreshes the buttons and wears the stored selection; later choices go through
 * UpdatePlayerSkin, which stores the skin before changing the figure and the shared material.
 */
#include "game/economy/SkinHandlerInGamePlay.h"

#include "engine/core/registry.h"
#include "engine/core/world.h"
#include "game/core/playerPreferenceManagerScript.h"
#include "game/economy/wallet.h"

namespace qs::game {

void SkinHandlerInGamePlay::fields(Fields& f) {
    QS_SETTING(f, PlayerSkin);
    QS_SETTING(f, PlayerSkins);
    QS_SETTING(f, PlayerMesh);
    QS_SETTING(f, PlayerMeshes);
    QS_SETTING(f, SkinButtons);
}

void SkinHandlerInGamePlay::messages(Messages& m) {
    m.method_with<int>("UpdatePlayerSkin", [this](int n) { UpdatePlayerSkin(n); })
        .method("CheckLockingUnLockingSkin", [this] { CheckLockingUnLockingSkin(); });
}

void SkinHandlerInGamePlay::awake() {
    // The grant comes first, or the free skins' buttons would be read as not owned on a first run.
    economy::grant_free_skins();
    CheckLockingUnLockingSkin();
    UpdatePlayerSkin(economy::selected_skin());
}

void SkinHandlerInGamePlay::CheckLockingUnLockingSkin() {
    for (int i = 0; i < economy::kSkinCount && static_cast<std::size_t>(i) < SkinButtons.size(); ++i)
        if (auto& b = SkinButtons[static_cast<std::size_t>(i)]) b->interactable = economy::skin_owned(i);
}

void SkinHandlerInGamePlay::UpdatePlayerSkin(int SkinNo) {
    // An index outside 0 to 5 is refused before it can be stored.
    if (!economy::valid_skin(SkinNo)) return;
    if (auto* store = playerPreferenceManagerScript::instance.use()) store->SetdefaultSkin(SkinNo);
    int look = 0;
    if (PlayerMesh && economy::skin_look(PlayerMeshes, SkinNo, look, *this)) PlayerMesh->set_skin(look);
    // Every figure drawn with the shared material changes with it.
    if (!PlayerSkin.name.empty() && static_cast<std::size_t>(SkinNo) < PlayerSkins.size()) {
        auto& library = MaterialLibrary::of(world());
        // Only the texture is copied, so the shared material keeps its other properties; if the
        // source is not in the library, the old texture stays.
        if (const Material* from = library.find(PlayerSkins[static_cast<std::size_t>(SkinNo)].name))
            library.get(PlayerSkin.name).texture = from->texture;
    }
}

QS_REGISTER_COMPONENT(SkinHandlerInGamePlay)

}  // namespace qs::game
