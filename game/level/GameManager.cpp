/*
 * Sets up one stage of play and then serves its buttons. At the start it claims Instance, settles
 * the stage and the level child, keeps that child alone, and starts the routine that places the
 * player and the camera. Afterwards ClickEvents turns button codes into pausing, scene loads or
 * rewarded videos, and CompleteMethod pays out the video last asked for. The progress store
 * carries the stage, the counters and the retry mark from one load of the scene to the next, so
 * each write to it has to come before the load that reads it.
 */
#include "game/level/GameManager.h"

#include <algorithm>

#include "engine/core/registry.h"
#include "engine/ui/text_words.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/input/character_motor.h"
#include "engine/input/follow_camera.h"
#include "engine/physics/physics_components.h"
#include "game/core/AudioManager.h"
#include "game/core/GlobalStringsContainer.h"
#include "game/core/services.h"
#include "game/level/GameOverController.h"
#include "game/level/progress.h"

namespace qs::game {

using G = GlobalStringsContainer;

void GameManager::fields(Fields& f) {
    QS_SETTING(f, GroundColours);
    QS_SETTING(f, LevColours);
    QS_SETTING(f, Ground);
    QS_SETTING(f, LevMaterial);
    QS_SETTING(f, PauseDialogue);
    QS_SETTING(f, LevelCompleteDialogue);
    QS_SETTING(f, gameOverDialogue);
    QS_SETTING(f, DiveOutFromWater);
    QS_SETTING(f, LevText);
    QS_SETTING(f, GoldInHandText);
    QS_SETTING(f, bomb1InHandText);
    QS_SETTING(f, c4BombInHandText);
    QS_STATE(f, PlayerPostion);
    QS_SETTING(f, player);
    QS_SETTING(f, LevelsParent);
    QS_SETTING(f, PlayerCamera);
    QS_SETTING(f, DiveOutFromWaterPositionObject);
    QS_SETTING(f, SimpleBombButton);
    QS_SETTING(f, c4BombButton);
    QS_STATE(f, CurrentLev);
    QS_STATE(f, CurrentStage);
    QS_STATE(f, RewardedVideoClickNo);
    QS_SETTING(f, PlayerTrailControllerScript);
    QS_STATE(f, GameOverFunctionScript);
    QS_SETTING(f, CrossPromotionItems);
    QS_SETTING(f, SceneLoaderScript);
    QS_SETTING(f, PauseButton);
    QS_SETTING(f, GameOverCauseText);
    QS_SETTING(f, GameOverTipText);
}

void GameManager::messages(Messages& m) {
    m.method_with<int>("ClickEvents", [this](int code) { ClickEvents(code); })
        .method("UpdateInHandObjects", [this] { UpdateInHandObjects(); })
        .routine("Spawnposition", [this] { return Spawnposition(); });
}

void GameManager::check(std::vector<std::string>& problems) const {
    // One random index into GroundColours also picks from LevColours, so a shorter LevColours
    // would leave some ground colours without a partner.
    if (LevColours.size() < GroundColours.size())
        problems.push_back("GameManager: LevColours has " + std::to_string(LevColours.size()) +
                           " colours, fewer than the " + std::to_string(GroundColours.size()) + " of GroundColours");
    if (!LevelsParent) problems.push_back("GameManager: no LevelsParent");
    else if (LevelsParent->child_count() < 50)
        problems.push_back("GameManager: LevelsParent holds " + std::to_string(LevelsParent->child_count()) +
                           " levels; stages past 48 draw levels 10 to 49, so it needs at least 50");
    if (!player) problems.push_back("GameManager: no player");
    if (!PlayerCamera) problems.push_back("GameManager: no PlayerCamera");
    if (!SimpleBombButton || !c4BombButton) problems.push_back("GameManager: a bomb button is missing");
    for (const auto* panel : {&PauseDialogue, &LevelCompleteDialogue, &gameOverDialogue})
        if (!*panel) problems.push_back("GameManager: a panel (pause, level complete or game over) is missing");
    // The stage to play, the counters and the rewards all come from the progress store;
    // a gameplay scene opened by itself (a designer's, --level) must bring one.
    const GameObject* top = &object();
    while (top->parent()) top = top->parent();
    if (const Scene* scene = top->scene()) {
        bool has_store = false;
        for (const auto& root : scene->roots())
            has_store = has_store || root->get_component_in_children<playerPreferenceManagerScript>(true);
        if (!has_store)
            problems.push_back(
                "GameManager: the scene has no progress store (playerPreferenceManagerScript); add instance "
                "\"templates/AudioManager.tpl\"");
    }
}

void GameManager::start() {
    // can_pause takes a time scale of 0 to mean already paused, so a scene entered with the time
    // stopped could not be paused until this is put back.
    world().set_time_scale(1);
    if (auto* audio = AudioManager::instance.use()) {
        audio->StopMusic(G::MainMenuMusic);
        audio->StopMusic(G::ZombieBgMusic);
        audio->PlayMusic(G::GamePlayMusic);
    }
    // The first manager claims Instance. A second one destroys its own object and leaves here,
    // before it can touch the banner, the stage choice or the levels.
    if (!Instance) {
        Instance = this;
    } else if (Instance.get() != this) {
        world().destroy(object());
        return;
    }
    auto& a = ads(*this);
    a.hide_banner();
    a.show_banner(platform::BannerPosition::bottom);

    GameOverFunctionScript = world().find_component<GameOverController>();
    // The member has the same name as its type and hides it inside the class, hence the game:: in
    // front. It must be filled before choose_stage_and_level, which may load the main menu through
    // it.
    SceneLoaderScript = object().get_component<game::SceneLoaderScript>();

    choose_stage_and_level();

    if (!GroundColours.empty()) {
        // The upper end is left out: with 5 ground colours the index runs from 0 to 4. The same
        // index is used for the level colour, so the two stay paired.
        int i = world().random().range(0, static_cast<int>(GroundColours.size()));
        if (Ground)
            if (auto* r = Ground->get_component<MeshRenderer>()) r->set_color(GroundColours[static_cast<std::size_t>(i)]);
        // The colour goes to the library's material of that name, whereas the ground's is set on
        // its own renderer.
        if (static_cast<std::size_t>(i) < LevColours.size() && !LevMaterial.name.empty())
            MaterialLibrary::of(world()).get(LevMaterial.name).color = LevColours[static_cast<std::size_t>(i)];
    }

    for (auto* panel : {&PauseDialogue, &gameOverDialogue, &LevelCompleteDialogue, &DiveOutFromWater})
        if (*panel) (*panel)->set_active(false);

    // Stages count from 0 and are shown from 1. The text follows the stage and not the level drawn
    // for it: stage 60 played on level 23 reads "Stage # 61".
    if (LevText) LevText->text = "Stage # " + std::to_string(CurrentStage + 1);
    if (LevelsParent) {
        // Gather first: destroying and activating change nothing in the list itself
        // this frame, but a level's own start-up may add children.
        std::vector<Ref<GameObject>> levels;
        for (const auto& c : LevelsParent->children()) levels.emplace_back(c.get());
        for (std::size_t i = 0; i < levels.size(); ++i) {
            if (!levels[i]) continue;
            // A level's number is its place among the children of LevelsParent, so reordering them
            // changes which level a stage plays.
            if (static_cast<int>(i) == CurrentLev) levels[i]->set_active(true);
            else world().destroy(*levels[i]);
        }
    }
    // Must follow the loop above: a LevelsPositionsHandler enabled along with the chosen level
    // stores PlayerPostion, and Spawnposition reads it before its first wait.
    start_routine(Spawnposition());
    UpdateInHandObjects();
    for (auto& item : CrossPromotionItems)
        if (item) item->set_active(true);
}

// CurrentStage keeps the stage's own number, while CurrentLev may be swapped for a drawn level.
// Without a store both keep the values they had.
void GameManager::choose_stage_and_level() {
    auto* store = playerPreferenceManagerScript::instance.use();
    if (!store) return;
    int s = store->GetAutoPlayLevels() != 0 ? store->GetLevel() : store->GetCurrentSelectedLevel();
    CurrentStage = CurrentLev = s;
    // Past the last stage the main menu is asked for: with 100 stages, 0 to 99 are played and 100
    // leads here. The method does not return, so CurrentLev is still settled for the rest of
    // start().
    if (s >= store->GetTotalLevelsInGame()) {
        ads(*this).hide_banner();
        if (SceneLoaderScript) SceneLoaderScript->LoadScene(scenes::MainMenu, true);
    }
    // Stages 0 to 48 play the level of their own number; from 49 on one of levels 10 to 49 is
    // drawn. The draw is stored, so that a retry (mark 1) gets the same level back: stage 60 that
    // drew 23 plays 23 again.
    if (CurrentLev >= 49) {
        // A retry mark left by a stage below 49 never stored a drawn level: draw one.
        const int kept = store->GetRetryLevel();
        if (store->GetRetryLevelCheck() == 1 && kept >= 10 && kept <= 49) CurrentLev = kept;
        else CurrentLev = world().random().range(10, 50);  // 10 to 49, both included
        store->SetRetryLevel(CurrentLev);
    }
    // A scene with fewer level slots than the stage asks for is refused by the validator;
    // should one be played all the same, a level it has is drawn rather than none shown.
    const int slots = LevelsParent ? static_cast<int>(LevelsParent->child_count()) : 0;
    if (slots > 0 && CurrentLev >= slots) {
        // The lower end stays below slots, so the range holds at least one level: 30 slots give 10
        // to 29, and 4 slots give 3 alone.
        const int drawn = world().random().range(std::min(10, slots - 1), slots);
        Log::error("GameManager: there is no level " + std::to_string(CurrentLev) + " among the " + std::to_string(slots) +
                   " of " + LevelsParent->path() + "; level " + std::to_string(drawn) + " is played instead");
        CurrentLev = drawn;
        // Stores the replacement over the missing level, so a retry comes back to the one really
        // played.
        if (CurrentStage >= 49) store->SetRetryLevel(CurrentLev);
    }
}

void GameManager::UpdateInHandObjects() {
    auto* store = playerPreferenceManagerScript::instance.use();
    if (!store) return;
    int bombs = store->GetTotalbomb1_InHand();
    int c4 = store->GetTotalc4_BombInHand();
    if (GoldInHandText) GoldInHandText->text = "Coins =  " + std::to_string(store->GetTotalGolds());
    if (bomb1InHandText) bomb1InHandText->text = "C1_Bomb =  " + std::to_string(bombs);
    if (c4BombInHandText) c4BombInHandText->text = "C4_Bomb =  " + std::to_string(c4);
    // Never turns a button back on: a reward shows in the counter, the button waits
    // for the next level.
    if (bombs <= 0 && SimpleBombButton) SimpleBombButton->interactable = false;
    if (c4 <= 0 && c4BombButton) c4BombButton->interactable = false;
}

void GameManager::show_rewarded(int click_no) {
    // The advertisement's callback brings only the outcome and the advertiser, so the code of the
    // button is kept here for CompleteMethod to choose the reward by.
    RewardedVideoClickNo = click_no;
    // The callback may come after this manager is gone, for instance after a scene change; the Ref
    // is tested then, where a bare this could not be.
    Ref<GameManager> self = this;
    ads(*this).show_rewarded([self](bool completed, std::string advertiser) {
        if (self) self->CompleteMethod(completed, advertiser);
    });
}

bool GameManager::can_pause() const {
    if (world().time_scale() == 0 || game::SceneLoaderScript::any_loading(world())) return false;
    // The level-complete and game-over panels are a stop of their own and stand over the
    // pause panel: a pause opened under one would take the keys meant for its buttons.
    for (const Ref<GameObject>& end : {LevelCompleteDialogue, gameOverDialogue})
        if (end && end->active_in_hierarchy()) return false;
    return true;
}

void GameManager::pause(bool show_ad) {
    if (!can_pause()) return;
    // This is also the mark can_pause looks at, so a focus loss while the pause panel is open does
    // nothing more, and shows no second advertisement.
    world().set_time_scale(0);
    world().set_volume(0);
    if (PauseButton) PauseButton->interactable = false;
    if (PauseDialogue) PauseDialogue->set_active(true);
    if (show_ad) ads(*this).show_interstitial();
}

void GameManager::resume() {
    world().set_time_scale(1);
    world().set_volume(1);
    if (PauseDialogue) PauseDialogue->set_active(false);
    if (PauseButton) PauseButton->interactable = true;
}

void GameManager::on_application_focus(bool focused) {
    // Only losing the focus acts. When it comes back the game stays paused until resume is called
    // from the panel.
    if (!focused) pause(false);
}

// Despite its name the argument is the button's code: 0 pause, 1 resume, 2 retry, 3 main menu, 4
// bring the player back at the dive-out point, 5 and 7 to 9 rewarded videos, 6 load the gameplay
// scene. Other codes do nothing.
void GameManager::ClickEvents(int name) {
    auto& a = ads(*this);
    switch (name) {
        case 0: pause(true); break;
        case 1: resume(); break;
        case 2:
            // The button may be pressed with the game paused, so time and sound are put back
            // before the scene is left.
            world().set_time_scale(1);
            world().set_volume(1);
            // Set before the load: the new scene's choose_stage_and_level reads the mark and then
            // reuses the stored level instead of drawing another.
            if (auto* store = playerPreferenceManagerScript::instance.use()) store->SetRetryLevelCheck(1);
            a.show_interstitial();
            if (SceneLoaderScript) SceneLoaderScript->LoadScene(scenes::GamePlay, true);
            break;
        case 3:
            world().set_time_scale(1);
            world().set_volume(1);
            a.hide_banner();
            a.show_interstitial_from(4);
            if (SceneLoaderScript) SceneLoaderScript->LoadScene(scenes::MainMenu, true);
            break;
        case 4:
            world().set_volume(1);
            start_routine(PlayerPositonUpdate(DiveOutFromWaterPositionObject));
            break;
        case 5:
        case 7:
        case 8:
        case 9: show_rewarded(name); break;
        // The same load as code 2, but the retry mark is left as it stands. After a win it is 0,
        // because LevWinFun cleared it, and a stage from 49 on draws a new level.
        case 6:
            world().set_time_scale(1);
            world().set_volume(1);
            a.show_interstitial();
            if (SceneLoaderScript) SceneLoaderScript->LoadScene(scenes::GamePlay, true);
            break;
        default: break;
    }
}

void GameManager::CompleteMethod(bool completed, const std::string& advertiser) {
    Log::info("Closed rewarded from: " + advertiser + " -> Completed " + (completed ? "True" : "False"));
    // A video closed early earns nothing, and the counters are not refreshed either.
    if (!completed) {
        Log::info("UserDid Not Rewarded ");
        return;
    }
    // These are the codes ClickEvents passed to show_rewarded. A new rewarded button needs its
    // code in both switches, or its video plays and nothing is given.
    switch (RewardedVideoClickNo) {
        case 5: SkipThisLevelByWatchingVideoSuccessfully(); break;
        case 7: Awardc1BombByWatchingVideoSuccessfully(); break;
        case 8: Awardc4BombByWatchingVideoSuccessfully(); break;
        case 9: AwardCoinsByWatchingVideoSuccessfully(); break;
        default: break;
    }
    UpdateInHandObjects();
}

void GameManager::SkipThisLevelByWatchingVideoSuccessfully() {
    if (auto* store = playerPreferenceManagerScript::instance.use()) {
        // Counts as a win for the progress: the mark is cleared and the stage moved on before the
        // gameplay scene is loaded, so the new scene's manager finds the next stage.
        auto skip = store->transaction();
        store->SetRetryLevelCheck(0);
        AdvanceProgress(*store);
    }
    if (SceneLoaderScript) SceneLoaderScript->LoadScene(scenes::GamePlay, true);
}

void GameManager::Awardc1BombByWatchingVideoSuccessfully() {
    if (auto* store = playerPreferenceManagerScript::instance.use()) {
        // The transaction ends with this block, before UpdateInHandObjects reads the store for the
        // counter; the other two awards keep the same order.
        auto reward = store->transaction();
        store->SetTotalbomb1_InHand(2);
    }
    UpdateInHandObjects();
}

void GameManager::Awardc4BombByWatchingVideoSuccessfully() {
    if (auto* store = playerPreferenceManagerScript::instance.use()) {
        auto reward = store->transaction();
        store->SetTotalc4_BombInHand(1);
    }
    UpdateInHandObjects();
}

void GameManager::AwardCoinsByWatchingVideoSuccessfully() {
    if (auto* store = playerPreferenceManagerScript::instance.use()) {
        auto reward = store->transaction();
        store->SetTotalGolds(100);
    }
    UpdateInHandObjects();
}

void GameManager::place_camera_near(Vec3 p) {
    if (!PlayerCamera) return;
    // The height is fixed at 13 whatever p.y is; only x and z follow the point. For p = (5, 0, 20)
    // the camera stands at (21, 13, 3).
    PlayerCamera->set_position({p.x + 16, 13, p.z - 17});
    if (auto* follow = PlayerCamera->get_component<FollowCamera>()) {
        // Re-enabling takes the new offset from where the camera now stands.
        follow->set_enabled(false);
        follow->set_enabled(true);
    }
}

void GameManager::constrain_rotation_only() {
    if (!player) return;
    if (auto* rb = player->get_component<Rigidbody>()) {
        // Released first, so that a height pinned by touching a Boundary does not outlast the
        // move; only the rotation is frozen afterwards.
        rb->release_constraints();
        rb->set_constraints(physics::Constraints::freeze_rotation);
    }
}

Routine GameManager::Spawnposition() {
    if (player && PlayerPostion) {
        player->set_local_euler_angles(PlayerPostion->local_euler_angles());
        player->set_position(PlayerPostion->position());
    }
    constrain_rotation_only();
    if (PlayerPostion) place_camera_near(PlayerPostion->position());
    // The player has been placed but its motor is switched on only 1.1 seconds later. The player
    // is tested again after the wait, since it may be gone by then.
    co_await wait(1.1);
    if (player)
        if (auto* motor = player->get_component<CharacterMotor>()) motor->set_enabled(true);
}

// obj is taken by value, because a routine can outlive the call that started it and a reference
// might then point at nothing.
Routine GameManager::PlayerPositonUpdate(Ref<GameObject> obj) {
    if (DiveOutFromWater) DiveOutFromWater->set_active(false);
    if (PlayerCamera)
        if (auto* follow = PlayerCamera->get_component<FollowCamera>()) follow->set_enabled(false);
    if (player) {
        player->set_active(true);
        // A death swaps the player's tag to stop triggers from answering to it. Without the Player
        // tag back, the exit and the death zones would ignore the revived player.
        player->set_tag(tags::Player);
        if (obj) {
            player->set_position(obj->position());
            Vec3 e = obj->euler_angles();
            // Takes the marker's rotation with 2 degrees added about y: a marker at 90 leaves the
            // player at 92.
            player->set_euler_angles({e.x, e.y + 2, e.z});
        }
    }
    constrain_rotation_only();
    if (obj) place_camera_near(obj->position());
    co_await wait(1.1);
}

void LevelsPositionsHandler::on_enable() {
    // The first child is the start marker, so it must stay first. With no manager or no children,
    // PlayerPostion is left as it was.
    if (auto* gm = GameManager::Instance.use(); gm && object().child_count() > 0) gm->PlayerPostion = object().child(0);
}

void LevelText::fields(Fields& f) {
    QS_SETTING(f, LevStartHelp);
    QS_SETTING(f, TypeTextHere);
    QS_SETTING(f, LevStartText);
}

void LevelText::check(std::vector<std::string>& problems) const {
    // An empty answer means the hint has no problem; otherwise the answer is reported with "hint "
    // in front.
    if (std::string p = raw_key_problem(TypeTextHere); !p.empty()) problems.push_back("hint " + p);
}

void LevelText::on_enable() {
    if (LevStartText) LevStartText->text = TypeTextHere;
    if (LevStartHelp) LevStartHelp->set_active(true);
}

QS_REGISTER_COMPONENT(GameManager)
QS_REGISTER_COMPONENT(LevelsPositionsHandler)
QS_REGISTER_COMPONENT(LevelText)

}  // namespace qs::game
