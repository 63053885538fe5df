#pragma once
// The gameplay scene's skin chooser: a button for each owned skin, and the chosen
// skin put on the player (its figure and its body material's texture).

#include <vector>

#include "engine/core/component.h"
#include "engine/gfx/gfx.h"
#include "engine/ui/widgets.h"

namespace qs::game {

class SkinHandlerInGamePlay : public Component {
    QS_COMPONENT(SkinHandlerInGamePlay)
public:
    MaterialRef PlayerSkin;                // the player's shared body material
    std::vector<MaterialRef> PlayerSkins;  // by skin index; only their textures are taken
    Ref<FigureRenderer> PlayerMesh;
    std::vector<int> PlayerMeshes;         // the figure look of each skin index
    std::vector<Ref<Button>> SkinButtons;  // by skin index

    void fields(Fields& f) override;
    void messages(Messages& m) override;
    void awake() override;

    void CheckLockingUnLockingSkin();
    void UpdatePlayerSkin(int SkinNo);
};

}  // namespace qs::game
