#pragma once
// The placement panels of the main menu, the level selection and the pause screen: one
// design in three components that differ only in the placement flag they read. A panel
// waits until the service has loaded its games, copies the items marked for its
// placement (less those listed in List4) under its own object, then shows them one at
// a time, 3 seconds each, for as long as it is active. Copies are made once per panel
// object: a panel that comes back only restarts the rotation.

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "game/promotion/GameAttributesServer.h"
#include "game/promotion/ItemGame.h"

namespace qs::game {

class DynamicDataHandler : public Component {
public:
    std::vector<Ref<ItemGame>> games;   ///< the copies in the rotation
    std::vector<Ref<ItemGame>> temp;    ///< the service's list as last returned
    std::vector<std::string> List4;     ///< ids this panel never shows

    void fields(Fields& f) override;
    void messages(Messages& m) override;
    void on_enable() override;

    Routine Spawn();
    void YesYes();
    Routine ForDynamic();
    void CallCrossPromotion();
    void Start222();

protected:
    explicit DynamicDataHandler(bool GameAttributesServer::*placement) : placement_(placement) {}

private:
    bool GameAttributesServer::*placement_;
};

class DynamicDataHandler_mainMenuAD final : public DynamicDataHandler {
    QS_COMPONENT(DynamicDataHandler_mainMenuAD)
public:
    DynamicDataHandler_mainMenuAD() : DynamicDataHandler(&GameAttributesServer::mainMenuAD) {}
};

class DynamicDataHandler_levelSelectionAD final : public DynamicDataHandler {
    QS_COMPONENT(DynamicDataHandler_levelSelectionAD)
public:
    DynamicDataHandler_levelSelectionAD() : DynamicDataHandler(&GameAttributesServer::levelSelectionAD) {}
};

class DynamicDataHandler_gamePauseAD final : public DynamicDataHandler {
    QS_COMPONENT(DynamicDataHandler_gamePauseAD)
public:
    DynamicDataHandler_gamePauseAD() : DynamicDataHandler(&GameAttributesServer::gamePauseAD) {}
};

}  // namespace qs::game
