#pragma once
// The main menu: sets the stage count, switches the music, shows the top banner and
// decides what the play button does.

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "game/flow/SceneLoaderScript.h"

namespace qs::game {

class MainMenuController : public Component {
    QS_COMPONENT(MainMenuController)
public:
    std::string MoreAppsLink;
    std::string RateUsLink;
    Ref<GameObject> LevelSelectionDialogue;
    Ref<game::SceneLoaderScript> SceneLoaderScript;
    std::vector<Ref<GameObject>> CrossPromotionItems;

    void fields(Fields& f) override;
    void messages(Messages& m) override;
    void start() override;

    void PlayButtonOnClick();
    void MoreAppsButtonOnClick();
    void RateUsButtonOnClick();
    void ExitButtonOnClick();
};

// Writes "Android" to the log once.
class MainMenuSocial : public Component {
    QS_COMPONENT(MainMenuSocial)
public:
    void start() override;
};

}  // namespace qs::game
