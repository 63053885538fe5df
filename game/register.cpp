#include "game/register.h"

#include "engine/core/registry.h"
#include "engine/ui/widgets.h"
#include "engine/audio/audio_source.h"
#include "game/core/AudioManager.h"
#include "game/core/GlobalStringsContainer.h"
#include "game/core/playerPreferenceManagerScript.h"
#include "game/core/SaveNotice.h"
#include "engine/anim/register_anim.h"
#include "engine/gfx/gfx.h"
#include "engine/input/register_input.h"
#include "engine/nav/register_nav.h"
#include "engine/physics/physics_components.h"
#include "game/economy/Card.h"
#include "game/economy/CardsShuffle.h"
#include "game/economy/DailyRewardUI.h"
#include "game/economy/DailyRewards.h"
#include "game/economy/DailyRewardsInterface.h"
#include "game/economy/InHandText.h"
#include "game/economy/PriceText.h"
#include "game/economy/SkinWornMark.h"
#include "game/economy/MagicCardsHandler.h"
#include "game/economy/SkinHandlerInGamePlay.h"
#include "game/economy/SkinLockingUnlockingController.h"
#include "game/economy/SkinUpdates.h"
#include "game/economy/StoreController.h"
#include "game/flow/ConsentScript.h"
#include "game/hazards/EnemyAI.h"
#include "game/puzzles/BusCubeForPlayer.h"
#include "game/puzzles/DrowningWater.h"
#include "game/puzzles/OnStartUnFreezePositionOfPlayer.h"
#include "game/puzzles/PlayerCharacterAnimator.h"
#include "game/puzzles/PlayerFootSteps.h"
#include "game/puzzles/PlayerTrailController.h"
#include "game/level/CharacterMotorBody.h"
#include "game/level/GameComplete.h"
#include "game/level/GameManager.h"
#include "game/level/LevelTitle.h"
#include "game/level/ExitArrow.h"
#include "game/level/GameOverController.h"
#include "game/level/level_file.h"
#include "game/flow/LevelSelectionController.h"
#include "game/flow/MainMenuController.h"
#include "game/flow/SceneLoaderScript.h"
#include "game/bombs/BombController.h"
#include "game/bombs/BombPlacingController.h"
#include "game/bombs/BomberController.h"
#include "game/bombs/SpecialBombController.h"
#include "game/promotion/CP_InstalledApps.h"
#include "game/promotion/DynamicDataHandler.h"
#include "game/promotion/InGamePromotion.h"
#include "game/promotion/ItemGame.h"
#include "game/promotion/ItemPromotionGame.h"
#include "game/promotion/promotion_services.h"
#include "game/puzzles/HurdlesController.h"
#include "game/puzzles/Laser.h"
#include "game/puzzles/Move_AtoB_then_BtoA.h"
#include "game/puzzles/RotateFromAtoB_ThenBtoA.h"
#include "game/puzzles/RotateHurdles.h"
#include "game/puzzles/laserScript.h"

namespace qs::game {

void register_game_components() {
    register_ui_components();
    register_audio_components();
    register_gfx_components();
    register_physics_components();
    register_input_components();
    register_nav_components();
    register_level_loader();
    auto& r = ComponentRegistry::get();
    r.add<GlobalStringsContainer>();
    r.add<playerPreferenceManagerScript>();
    r.add<AudioManager>();
    r.add<SaveNotice>();
    r.add<SoundMusicSettingScript>();
    r.add<PlayButtonClickSound>();
    r.add<ConsentScript>();
    r.add<SceneLoaderScript>();
    r.add<MainMenuController>();
    r.add<LevelSelectionController>();
    r.add<LevelNo>();
    r.add<GameManager>();
    r.add<LevelsPositionsHandler>();
    r.add<LevelText>();
    r.add<LevelTitle>();
    r.add<TitleCard>();
    r.add<ExitArrow>();
    r.add<GameOverController>();
    r.add<GameOver>();
    r.add<GameComplete>();
    r.add<CharacterMotorBody>();
    r.add<BombPlacingController>();
    r.add<BombController>();
    r.add<SpecialBombController>();
    r.add<BomberController>();
    r.add<Laser>();
    r.add<laserScript>();
    r.add<HurdlesController>();
    r.add<RotateHurdles>();
    r.add<Move_AtoB_then_BtoA>();
    r.add<RotateFromAtoB_ThenBtoA>();
    r.add<EnemyAI>();
    r.add<PlayerCharacterAnimator>();
    r.add<PlayerFootSteps>();
    r.add<PlayerTrailController>();
    r.add<OnStartUnFreezePositionOfPlayer>();
    r.add<BusCubeForPlayer>();
    r.add<DrowningWater>();
    r.add<StoreController>();
    r.add<SkinLockingUnlockingController>();
    r.add<SkinHandlerInGamePlay>();
    r.add<SkinUpdates>();
    r.add<MagicCardsHandler>();
    r.add<Card>();
    r.add<CardsShuffle>();
    r.add<DailyRewards>();
    r.add<DailyRewardsInterface>();
    r.add<DailyRewardUI>();
    r.add<InHandText>();
    r.add<SkinWornMark>();
    r.add<PriceText>();
    r.add<CP_InstalledApps>();
    r.add<InGamePromotion>();
    r.add<ItemGame>();
    r.add<ItemPromotionGame>();
    r.add<CrossPromotionLoading>();
    r.add<crossPromotionStaticData>();
    r.add<DynamicDataHandler_mainMenuAD>();
    r.add<DynamicDataHandler_levelSelectionAD>();
    r.add<DynamicDataHandler_gamePauseAD>();
}

void begin_run() { reset_promotion_state(); }

}  // namespace qs::game
