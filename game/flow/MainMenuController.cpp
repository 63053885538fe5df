/*
 * Start switches the music, finds the scene loader, stores the stage total and brings up the
 * banner and promotion items. Play then works from the stored progress: it either selects the
 * reached level and loads the game scene, or opens the level grid when no stage is left to go on
 * to. The remaining buttons open a link or ask the world to exit.
 */
#include "game/flow/MainMenuController.h"

#include "engine/core/log.h"
#include "engine/core/registry.h"
#include "engine/core/world.h"
#include "game/core/AudioManager.h"
#include "game/core/GlobalStringsContainer.h"
#include "game/core/services.h"

namespace qs::game {

void MainMenuController::fields(Fields& f) {
    QS_SETTING(f, MoreAppsLink);
    QS_SETTING(f, RateUsLink);
    QS_SETTING(f, LevelSelectionDialogue);
    QS_SETTING(f, SceneLoaderScript);
    QS_SETTING(f, CrossPromotionItems);
}

void MainMenuController::messages(Messages& m) {
    m.method("PlayButtonOnClick", [this] { PlayButtonOnClick(); })
        .method("MoreAppsButtonOnClick", [this] { MoreAppsButtonOnClick(); })
        .method("RateUsButtonOnClick", [this] { RateUsButtonOnClick(); })
        .method("ExitButtonOnClick", [this] { ExitButtonOnClick(); });
}

void MainMenuController::start() {
    if (auto* audio = AudioManager::instance.use()) {
        audio->StopMusic(GlobalStringsContainer::GamePlayMusic);
        audio->PlayMusic(GlobalStringsContainer::MainMenuMusic);
    }
    // The loader on this same object replaces whatever the setting held, even when there is none.
    SceneLoaderScript = object().get_component<game::SceneLoaderScript>();
    auto* store = playerPreferenceManagerScript::instance.use();
    // Without the store, the banner and the promotion items are skipped too.
    if (!store) return;
    // Written at each start of the menu, before a play tap compares the reached level with it.
    store->SetTotalLevelsInGame(200);
    // The last stage has been won: the player picks one.
    if (store->GetCurrentSelectedLevel() == 200 && LevelSelectionDialogue) LevelSelectionDialogue->set_active(true);
    ads(*this).show_banner(platform::BannerPosition::top);
    for (auto& item : CrossPromotionItems)
        if (item) item->set_active(true);
}

void MainMenuController::PlayButtonOnClick() {
    auto* store = playerPreferenceManagerScript::instance.use();
    if (!store) return;
    // Set even when the grid opens instead; picking a level there sets it back to 0.
    store->SetAutoPlayLevels(1);
    // Levels count from 0, so 199 is the two-hundredth stage and still loads, while 200 means that
    // one has been won and opens the grid.
    if (store->GetLevel() > store->GetTotalLevelsInGame() || store->GetLevel() == 200) {
        if (LevelSelectionDialogue) LevelSelectionDialogue->set_active(true);
        return;
    }
    // The stage played is the reached one; choosing it too lets its win move the reached
    // level on, even after an earlier stage was picked in the grid.
    store->SetCurrentSelectedLevel(store->GetLevel());
    if (SceneLoaderScript) SceneLoaderScript->LoadScene(scenes::GamePlay, true);
}

void MainMenuController::MoreAppsButtonOnClick() { url_opener(*this).open(MoreAppsLink); }
void MainMenuController::RateUsButtonOnClick() { url_opener(*this).open(RateUsLink); }
void MainMenuController::ExitButtonOnClick() { world().request_exit(); }

void MainMenuSocial::start() { Log::info("Android"); }

QS_REGISTER_COMPONENT(MainMenuSocial)

QS_REGISTER_COMPONENT(MainMenuController)

}  // namespace qs::game
