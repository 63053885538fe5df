#pragma once
// A character model that wears the player's selected skin.

#include <vector>

#include "engine/core/component.h"
#include "engine/gfx/gfx.h"

namespace qs::game {

// On a character model: each time it becomes active it wears the selected skin's look.
class SkinUpdates : public Component {
    QS_COMPONENT(SkinUpdates)
public:
    Ref<FigureRenderer> PlayerMesh;  // taken from this object each time it becomes active
    std::vector<int> PlayerMeshes;

    void fields(Fields& f) override;
    void on_enable() override;

    void UpdatePlayerSkin(int SkinNo);
};

}  // namespace qs::game
