#pragma once
// Holds a list of textures for a button; nothing starts its routine, and the routine
// itself changes nothing, so it has no visible effect. Kept so scenes that carry it load.

#include <string>
#include <vector>

#include "engine/core/component.h"

namespace qs::game {

class ButtonTextureChange : public Component {
    QS_COMPONENT(ButtonTextureChange)
public:
    std::vector<std::string> Textures;  ///< generated texture names

    void fields(Fields& f) override;
    void messages(Messages& m) override;
    Routine SwappingTextures();
};

}  // namespace qs::game
