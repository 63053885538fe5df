#pragma once
// The level grid: built each time its panel opens, with the levels not yet unlocked
// locked; torn down when it closes.

#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/ui/widgets.h"
#include "game/flow/SceneLoaderScript.h"

namespace qs::game {

class LevelSelectionController : public Component {
    QS_COMPONENT(LevelSelectionController)
public:
    int totalUnlockLevels = 0;
    Sprite UnlockedImage;
    Sprite LockedImage;
    int HowMuchLevels = 200;
    Prefab LevelsPrefab;
    std::vector<Ref<GameObject>> TotalLevels;
    Ref<Text> LockedMessage;  ///< Says why a locked level does nothing when tapped.
    float LockedMessageSeconds = 2.5f;

    void fields(Fields& f) override;
    void on_enable() override;
    void on_disable() override;
    void check(std::vector<std::string>& problems) const override;

    // A tap on a locked level: a sound and a short message saying what opens it.
    void LockedLevelTapped(int level);

private:
    Routine ClearLockedMessage();
    RoutineId clearing_{};
};

// On each grid button: starts the level it stands for.
class LevelNo : public Component {
    QS_COMPONENT(LevelNo)
public:
    int No = 0;
    Ref<game::SceneLoaderScript> SceneLoaderScript;

    void fields(Fields& f) override;
    void messages(Messages& m) override;
    void start() override;
    void SelectedLevNoIs();
    void LockedLevelTapped();
};

}  // namespace qs::game
