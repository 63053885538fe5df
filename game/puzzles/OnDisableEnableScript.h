#pragma once
// A mirror: keeps another object switched on while its own object is on, and off while
// it is off. Until its object first changes, the other keeps the state the level gave it.

#include "engine/core/component.h"
#include "engine/core/game_object.h"

namespace qs::game {

class OnDisableEnableScript : public Component {
    QS_COMPONENT(OnDisableEnableScript)
public:
    Ref<GameObject> DisabledObj;  ///< may be empty

    void fields(Fields& f) override;
    void on_enable() override;
    void on_disable() override;
};

}  // namespace qs::game
