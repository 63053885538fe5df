#pragma once
// A level's one-time set-up before its first frame: switches some objects on, then
// others off (an object in both lists ends off).

#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"

namespace qs::game {

class Enable_DisableObjectsInThisLevel : public Component {
    QS_COMPONENT(Enable_DisableObjectsInThisLevel)
public:
    std::vector<Ref<GameObject>> ObjectsToEnable;
    std::vector<Ref<GameObject>> ObjectsToDisable;

    void fields(Fields& f) override;
    void start() override;
};

}  // namespace qs::game
