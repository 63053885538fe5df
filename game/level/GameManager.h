#pragma once
// The gameplay scene's manager: picks the stage and the level child for it, keeps
// that level only, tints the ground, places the player and the camera at the start,
// and serves the in-level buttons and rewarded videos.

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/single_instance.h"
#include "engine/gfx/gfx.h"
#include "engine/ui/widgets.h"
#include "game/flow/SceneLoaderScript.h"

namespace qs::game {

class GameOverController;

class GameManager : public Component {
    QS_COMPONENT(GameManager)
public:
    static inline SingleInstance<GameManager> Instance;

    std::vector<Color> GroundColours;
    std::vector<Color> LevColours;
    Ref<GameObject> Ground;
    MaterialRef LevMaterial;
    Ref<GameObject> PauseDialogue, LevelCompleteDialogue, gameOverDialogue, DiveOutFromWater;
    Ref<Text> LevText, GoldInHandText, bomb1InHandText, c4BombInHandText;
    Ref<GameObject> PlayerPostion;
    Ref<GameObject> player;
    Ref<GameObject> LevelsParent;
    Ref<GameObject> PlayerCamera;
    Ref<GameObject> DiveOutFromWaterPositionObject;
    Ref<Button> SimpleBombButton, c4BombButton;
    int CurrentLev = 0;
    int CurrentStage = 0;
    int RewardedVideoClickNo = 0;
    Ref<Component> PlayerTrailControllerScript;
    Ref<game::GameOverController> GameOverFunctionScript;
    std::vector<Ref<GameObject>> CrossPromotionItems;
    Ref<game::SceneLoaderScript> SceneLoaderScript;
    Ref<Button> PauseButton;  ///< Off while paused, so a pause is never asked for twice.
    Ref<Text> GameOverCauseText;  ///< The game-over panel's line saying what ended the player.
    Ref<Text> GameOverTipText;    ///< The line under it: what would have avoided it.

    void fields(Fields& f) override;
    void messages(Messages& m) override;
    void start() override;
    void check(std::vector<std::string>& problems) const override;
    // Losing the window pauses the game, without an advertisement.
    void on_application_focus(bool focused) override;

    void ClickEvents(int name);
    void CompleteMethod(bool completed, const std::string& advertiser);
    void UpdateInHandObjects();
    Routine PlayerPositonUpdate(Ref<GameObject> obj);
    Routine Spawnposition();
    void SkipThisLevelByWatchingVideoSuccessfully();
    void Awardc1BombByWatchingVideoSuccessfully();
    void Awardc4BombByWatchingVideoSuccessfully();
    void AwardCoinsByWatchingVideoSuccessfully();

    // Not already paused, and no scene on its way in: a pause during a load would hold
    // the new scene back with nobody to resume it.
    bool can_pause() const;

private:
    void pause(bool show_ad);
    void resume();
    void choose_stage_and_level();
    void show_rewarded(int click_no);
    void place_camera_near(Vec3 p);
    void constrain_rotation_only();
};

// On each level: tells the manager where the level's start marker is.
class LevelsPositionsHandler : public Component {
    QS_COMPONENT(LevelsPositionsHandler)
public:
    void on_enable() override;
};

// Shows a level's start hint.
class LevelText : public Component {
    QS_COMPONENT(LevelText)
public:
    Ref<GameObject> LevStartHelp;
    std::string TypeTextHere;
    Ref<Text> LevStartText;
    void fields(Fields& f) override;
    void check(std::vector<std::string>& problems) const override;
    void on_enable() override;
};

}  // namespace qs::game
