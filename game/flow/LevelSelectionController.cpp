/*
 * Opening the panel copies the prefab once per level under this object, gathers the live children
 * into TotalLevels and styles each by comparing its index with the stored level. A tap comes in
 * through the LevelNo on the button: SelectedLevNoIs stores the choice and loads the game scene,
 * while LockedLevelTapped passes the index up to the controller, which shows a timed message.
 * Closing the panel destroys the gathered buttons, so the next opening starts afresh. Level
 * indexes count from 0 throughout; only the texts shown add 1.
 */
#include "game/flow/LevelSelectionController.h"

#include <algorithm>
#include <functional>

#include "engine/core/registry.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "game/core/AudioManager.h"
#include "game/core/GlobalStringsContainer.h"
#include "game/core/playerPreferenceManagerScript.h"

namespace qs::game {

void LevelSelectionController::fields(Fields& f) {
    QS_STATE(f, totalUnlockLevels);
    QS_SETTING(f, UnlockedImage);
    QS_SETTING(f, LockedImage);
    QS_SETTING(f, HowMuchLevels, .min = 1, .max = playerPreferenceManagerScript::kMostStages);
    QS_SETTING(f, LevelsPrefab);
    QS_STATE(f, TotalLevels);
    QS_SETTING(f, LockedMessage);
    QS_SETTING(f, LockedMessageSeconds, .min = 0, .unit = "s");
}

// Searches depth first, the object itself before its children, and gives null when there is no
// Text below it.
static Text* first_text(GameObject& o) {
    if (auto* t = o.get_component<Text>()) return t;
    for (const auto& c : o.children())
        if (Text* t = first_text(*c)) return t;
    return nullptr;
}

void LevelSelectionController::on_enable() {
    auto* store = playerPreferenceManagerScript::instance.use();
    if (!LevelsPrefab) {
        Log::error("LevelSelectionController on '" + object().name() + "' has no LevelsPrefab");
        return;
    }
    for (int i = 0; i < HowMuchLevels; ++i) {
        // Copies keep the template's local placement under the container.
        GameObject& copy = world().instantiate(*LevelsPrefab.object, &object());
        copy.set_name("Level " + std::to_string(i + 1));
        if (Text* label = first_text(copy)) label->text = std::to_string(i + 1);
        if (auto* no = copy.get_component<LevelNo>()) no->No = i;
    }
    // A stored total of 1 is replaced by the number of children here; any other total is left
    // alone.
    if (store->GetTotalLevelsInGame() == 1) store->SetTotalLevelsInGame(static_cast<int>(object().child_count()));
    TotalLevels.clear();
    // Buttons of an earlier opening may still be on their way out this frame.
    for (const auto& c : object().children())
        if (!c->destroying()) TotalLevels.emplace_back(c.get());
    totalUnlockLevels = store->GetLevel();
    for (std::size_t a = 0; a < TotalLevels.size(); ++a) {
        GameObject& b = *TotalLevels[a];
        // With a stored level of 3, indexes 0 to 2 are won, 3 is the current one and 4 onwards are
        // locked.
        bool locked = static_cast<int>(a) > totalUnlockLevels;
        if (auto* button = b.get_component<Button>()) button->interactable = !locked;
        if (auto* image = b.get_component<Image>()) image->sprite = locked ? LockedImage : UnlockedImage;
        // Won stages and the one to play next look apart, so a player sees where they are.
        if (GameObject* won = b.find("Won")) won->set_active(static_cast<int>(a) < totalUnlockLevels);
        if (GameObject* next = b.find("Current")) next->set_active(static_cast<int>(a) == totalUnlockLevels);
    }
    // A grid shown a page at a time opens on the page of the stage to play next.
    if (auto* pages = object().get_component<GridPages>(); pages && !TotalLevels.empty()) {
        // Clamped at both ends: a negative level opens on the first button, and level 200 in a
        // grid of 200 on index 199.
        const std::size_t next = std::min(static_cast<std::size_t>(std::max(totalUnlockLevels, 0)), TotalLevels.size() - 1);
        // The sibling index can differ from the index in TotalLevels, because buttons being
        // destroyed are left out of the list but may still be children.
        pages->show_child(TotalLevels[next]->sibling_index());
    }
}

void LevelSelectionController::check(std::vector<std::string>& problems) const {
    if (!LevelsPrefab) problems.push_back("LevelSelectionController: no LevelsPrefab");
    else if (!LevelsPrefab.object->get_component<LevelNo>())
        problems.push_back("LevelSelectionController: LevelsPrefab '" + LevelsPrefab.path + "' has no LevelNo");
}

// TotalLevels holds each child that was live at opening, so one placed in the scene by hand is
// destroyed along with the copies. The references are tested because a button may already be gone.
void LevelSelectionController::on_disable() {
    for (auto& l : TotalLevels)
        if (l) world().destroy(*l);
    if (LockedMessage) LockedMessage->text.clear();
}

void LevelSelectionController::LockedLevelTapped(int level) {
    if (auto* audio = AudioManager::instance.use()) audio->PlaySound(GlobalStringsContainer::ExclamationMarkSound);
    auto* store = playerPreferenceManagerScript::instance.use();
    if (!LockedMessage || !store) return;
    const int reached = store->GetLevel();
    // Tapping index 7 with level 3 reached reads "Stage 8 is locked: win stage 4 first".
    LockedMessage->text = "Stage " + std::to_string(level + 1) + " is locked: win stage " + std::to_string(reached + 1) + " first";
    // A later tap keeps the message up for its own full time.
    stop_routine(clearing_);
    clearing_ = start_routine(ClearLockedMessage());
}

Routine LevelSelectionController::ClearLockedMessage() {
    co_await wait(LockedMessageSeconds);
    if (LockedMessage) LockedMessage->text.clear();
}

void LevelNo::fields(Fields& f) {
    QS_SETTING(f, No);
    QS_STATE(f, SceneLoaderScript);
}

void LevelNo::messages(Messages& m) {
    m.method("SelectedLevNoIs", [this] { SelectedLevNoIs(); }).method("LockedLevelTapped", [this] { LockedLevelTapped(); });
}

void LevelNo::LockedLevelTapped() {
    // The copies are made directly under the controller's object, so the parent is where to look
    // for it; under any other parent the tap does nothing.
    if (GameObject* grid = object().parent())
        if (auto* c = grid->get_component<LevelSelectionController>()) c->LockedLevelTapped(No);
}

void LevelNo::start() { SceneLoaderScript = world().find_component<game::SceneLoaderScript>(); }

void LevelNo::SelectedLevNoIs() {
    auto* store = playerPreferenceManagerScript::instance.use();
    if (!store) return;
    // Picking from the grid turns auto play off, where the menu's play button turns it on. Both
    // values are stored before the scene load is asked for.
    store->SetAutoPlayLevels(0);
    store->SetCurrentSelectedLevel(No);
    Log::info("###### " + std::to_string(No));
    if (SceneLoaderScript) SceneLoaderScript->LoadScene(scenes::GamePlay, true);
}

QS_REGISTER_COMPONENT(LevelSelectionController)
QS_REGISTER_COMPONENT(LevelNo)

}  // namespace qs::game
