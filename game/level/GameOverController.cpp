/*
 * Plays the player's deaths and ends each with the game-over panel. A sequence names its cause,
 * turns the bomb buttons off, stops the motor, sets the death animation, and after timed waits
 * shows an effect and calls CallForGameOver. The flags on the controller keep a blast or a hurdle
 * from starting its sequence twice, and the first cause given is the one shown. GameOver zones
 * find the controller in the world and start its routines when the player enters them.
 */
#include "game/level/GameOverController.h"
#include "game/flow/PlayerOptions.h"

#include "engine/core/registry.h"
#include "engine/anim/animator.h"
#include "engine/anim/tween_animation.h"
#include "engine/core/needs.h"
#include "engine/core/world.h"
#include "engine/physics/physics_components.h"
#include "game/core/AudioManager.h"
#include "game/core/GlobalStringsContainer.h"
#include "game/level/GameManager.h"

namespace qs::game {

using G = GlobalStringsContainer;

void GameOverController::fields(Fields& f) {
    QS_SETTING(f, PlayerDeathParticle);
    QS_SETTING(f, PlayerElectricShortParticle);
    QS_SETTING(f, CharacterAnimCont);
    QS_SETTING(f, MainCamera);
    QS_SETTING(f, PlayerFireParticle);
    QS_SETTING(f, PlayerSkin);
    QS_STATE(f, playerDead);
    QS_STATE(f, cubehurdle);
    QS_STATE(f, fanhurdle);
    QS_STATE(f, GameOver);
    QS_STATE(f, DeathCause);
}

// The names are looked up as text: the GameOver zone starts "GameOverFunctionForElectricCircuit"
// by its string, so renaming a method means keeping or changing its string here and at the
// senders.
void GameOverController::messages(Messages& m) {
    m.routine("GameOverFunctionForElectricCircuit", [this] { return GameOverFunctionForElectricCircuit(); })
        .routine("GameOverFunctionForCCTv", [this] { return GameOverFunctionForCCTv(); })
        .routine("GameOverFunctionForBombBlast", [this] { return GameOverFunctionForBombBlast(death_cause::blown_up); })
        .routine("CubeHurdleController", [this] { return CubeHurdleController(); })
        .method_with<std::string>("HurdleControllerSetting", [this](std::string s) { HurdleControllerSetting(s); })
        .method("CallForGameOver", [this] { CallForGameOver(); })
        .method("BombButtonsDisableFun", [this] { BombButtonsDisableFun(); })
        .method_with<std::string>("SetDeathCause", [this](std::string s) { SetDeathCause(s); });
}

void GameOverController::check(std::vector<std::string>& problems) const {
    if (!PlayerDeathParticle) problems.push_back("GameOverController: no PlayerDeathParticle template");
    if (!PlayerElectricShortParticle) problems.push_back("GameOverController: no PlayerElectricShortParticle template");
}

// The deaths resize the player's box and pin its body.
void GameOverController::needs(Needs& n) const { n.on_object<BoxCollider>().on_object<Rigidbody>(); }

void GameOverController::on_enable() {
    if (!CharacterAnimCont) CharacterAnimCont = object().get_component<CharacterAnimator>();
}

// Prefers the motor the animator refers to, then one on the animator's own object. It may return
// null, so callers test it; the exit's win routine uses it too.
CharacterMotor* GameOverController::motor() const {
    if (!CharacterAnimCont) return nullptr;
    if (CharacterAnimCont->motor) return CharacterAnimCont->motor.get();
    return CharacterAnimCont->object().get_component<CharacterMotor>();
}

void GameOverController::freeze() {
    if (CharacterMotor* m = motor()) m->set_enabled(false);
}

// The exit and the death zones answer only to the Player tag, so once it is swapped a dying player
// can neither win nor set off another zone.
void GameOverController::hide() { object().set_tag(tags::PlayerUntagged); }

void GameOverController::loosen() {
    if (auto* rb = object().get_component<Rigidbody>()) rb->release_constraints();
}

void GameOverController::die() {
    Animator* a = CharacterAnimCont ? CharacterAnimCont->animator.get() : nullptr;
    // Without an animator from CharacterAnimCont, the first one found among the player's children
    // is used.
    if (!a) a = object().get_component_in_children<Animator>();
    if (a) a->set_bool("IsDead", true);
}

void GameOverController::blind_the_guards() {
    if (GameObject* sphere = world().find_with_tag(tags::PlayerDetection))
        if (auto* c = sphere->get_component<SphereCollider>()) c->set_enabled(false);
}

void GameOverController::shock_effect() {
    if (!PlayerElectricShortParticle) return;
    Vec3 p = object().position();
    // The height is a fixed 1.65 in the world, not measured from the player. The effect is then
    // tipped by -90 about x while keeping the player's own turn.
    GameObject& fx = world().instantiate(*PlayerElectricShortParticle.object, {p.x, 1.65f, p.z}, Quat{});
    Vec3 local = object().local_euler_angles();
    fx.set_local_euler_angles({-90, local.y, local.z});
}

// height is a world height and not an offset from the player: the shocks pass 3, the hurdles 4 and
// the blast 6.
void GameOverController::death_effect(float height) {
    if (!PlayerDeathParticle) return;
    Vec3 p = object().position();
    world().instantiate(*PlayerDeathParticle.object, {p.x, height, p.z}, Quat{});
}

void GameOverController::stop_music() {
    if (auto* one = AudioManager::instance.use()) one->StopMusic(G::GamePlayMusic);
}

void GameOverController::play(const char* sound) {
    if (auto* one = AudioManager::instance.use()) one->PlaySound(sound);
}

void GameOverController::play_camera_shake() {
    // With the reduced-motion option on, the death goes on without the shake.
    if (options::on(*this, options::ReducedMotion)) return;
    if (MainCamera)
        if (auto* tween = MainCamera->get_component<TweenAnimation>()) tween->restart();
}

// A null size keeps the box's present size and only moves its centre. refresh_shape comes last, so
// that it works from both new values.
void GameOverController::set_box(Vec3 centre, const Vec3* size) {
    if (auto* box = object().get_component<BoxCollider>()) {
        box->center = centre;
        if (size) box->size = *size;
        box->refresh_shape();
    }
}

void GameOverController::BombButtonsDisableFun() {
    if (auto* gm = GameManager::Instance.use()) {
        if (gm->SimpleBombButton) gm->SimpleBombButton->interactable = false;
        if (gm->c4BombButton) gm->c4BombButton->interactable = false;
    }
}

const char* death_cause::tip_for(std::string_view cause) {
    static constexpr std::pair<const char*, const char*> kTips[] = {
        {caught, "Guards hear running: {sneak}, and wait out of their sight"},
        {shocked, "Live floors and beams kill at a touch: go round them, or cut them at their switch"},
        {blown_up, "Get out of a bomb's red ring before it goes off, and step round red plates"},
        {burnt, "A dragon's fire runs along its line: cross while it draws breath"},
        {swept_away, "Watch the tornado's round, then cross behind it"},
        {hit, "Machines kill at a touch: watch their beat and pass as they pull back"},
        {drowned, "Deep water drowns: wait for the raft and ride it across, or take a water tube"},
    };
    // Compares the text, not the pointers. A cause outside the table, such as a wording set on a
    // zone, gets an empty tip.
    for (const auto& [c, tip] : kTips)
        if (cause == c) return tip;
    return "";
}

void GameOverController::SetDeathCause(std::string_view cause) {
    // The first cause that is not empty stays, so a sequence's general cause cannot replace one a
    // zone gave just before. The panel's texts are filled now, well before the panel opens.
    if (!DeathCause.empty() || cause.empty()) return;
    DeathCause = cause;
    if (auto* gm = GameManager::Instance.use()) {
        if (gm->GameOverCauseText) gm->GameOverCauseText->text = DeathCause;
        if (gm->GameOverTipText) gm->GameOverTipText->text = death_cause::tip_for(DeathCause);
    }
}

void GameOverController::CallForGameOver() {
    // Two sequences may overlap, for instance a shock and a blast; whichever ends first opens the
    // panel and the other finds this set.
    if (GameOver) return;
    GameOver = true;
    // The shock's buzz loops for the death itself; over the panel it would run on until Retry.
    if (auto* one = AudioManager::instance.use()) one->StopSound(G::ElectricFieldSound);
    if (auto* gm = GameManager::Instance.use())
        if (gm->gameOverDialogue) gm->gameOverDialogue->set_active(true);
}

void GameOverController::electric_shock() {
    freeze();
    hide();
    stop_music();
    play(G::ElectricFieldSound);
    loosen();
    set_box({0.05f, 0.5f, 0.18f}, nullptr);
    shock_effect();
    die();
    blind_the_guards();
}

Routine GameOverController::GameOverFunctionForElectricCircuit() {
    SetDeathCause(death_cause::shocked);
    BombButtonsDisableFun();
    electric_shock();
    // The effect comes after 3 seconds and the panel after 3 + 3.5 = 6.5.
    co_await wait(3);
    death_effect(3);
    co_await wait(3.5);
    CallForGameOver();
}

Routine GameOverController::GameOverFunctionForCCTv() {
    SetDeathCause(death_cause::shocked);
    BombButtonsDisableFun();
    // For these 0.3 seconds the player still moves and keeps its tag; only the cause and the bomb
    // buttons are settled. The panel opens 6.8 seconds after the start.
    co_await wait(0.3);
    electric_shock();
    co_await wait(3);
    death_effect(3);
    co_await wait(3.5);
    CallForGameOver();
}

Routine GameOverController::GameOverFunctionForBombBlast(std::string cause) {
    // A blast is ignored once another has struck, and also when the player's object is off, as it
    // is after reaching the exit. cause is a copy because the routine can outlive the caller's
    // string.
    if (playerDead || !object().active_in_hierarchy()) co_return;
    playerDead = true;
    SetDeathCause(cause);
    BombButtonsDisableFun();
    freeze();
    loosen();
    set_box({0.05f, 0.5f, 0.18f}, nullptr);
    die();
    blind_the_guards();
    co_await wait(3);
    // Unlike the other deaths, the Player tag is kept for the first 3 seconds; until then
    // playerDead is what stops a second blast.
    hide();
    death_effect(6);
    co_await wait(3.5);
    CallForGameOver();
}

Routine GameOverController::CubeHurdleController() {
    if (cubehurdle) co_return;
    cubehurdle = true;
    SetDeathCause(death_cause::hit);
    BombButtonsDisableFun();
    hide();
    co_await wait(0);
    freeze();
    // Keeps a drawn level for the next load of the gameplay scene, as the retry button does.
    if (auto* store = playerPreferenceManagerScript::instance.use()) store->SetRetryLevelCheck(1);
    stop_music();
    play(G::CubeHurdleSound);
    loosen();
    const Vec3 flattened{0.35f, 0.25f, 0.35f};
    set_box({0, 0, 0}, &flattened);
    play_camera_shake();
    die();
    blind_the_guards();
    co_await HurdleDeathEnd();
}

// The end both hurdle deaths share, from the moment the player is struck down.
Routine GameOverController::HurdleDeathEnd() {
    // Counted from here, the sound comes at 0.4 seconds, the body is turned upright at 2.4, the
    // effect shows at 3.9 and the panel opens at 5.9.
    co_await wait(0.4);
    play(G::PlayerDeathSound);
    co_await wait(2);
    object().set_euler_angles({0, 0, 0});
    co_await wait(1.5);
    death_effect(4);
    co_await wait(2);
    CallForGameOver();
}

void GameOverController::HurdleControllerSetting(const std::string& SoundName) {
    start_routine(FanHurdleController(SoundName));
}

// SoundName is a copy, since it is used after the wait, when the message's own string may be gone.
Routine GameOverController::FanHurdleController(std::string SoundName) {
    if (fanhurdle) co_return;
    fanhurdle = true;
    SetDeathCause(death_cause::hit);
    BombButtonsDisableFun();
    hide();
    co_await wait(0);
    freeze();
    // The push goes along the way the player faces, after freeze has switched the motor off. The
    // box is left as it is, unlike in the cube's death.
    if (auto* rb = object().get_component<Rigidbody>()) rb->add_force(object().forward() * 200.0f, ForceMode::Force);
    stop_music();
    play(SoundName.c_str());
    loosen();
    play_camera_shake();
    die();
    blind_the_guards();
    co_await HurdleDeathEnd();
}

void GameOverController::on_collision_enter(Collider& other) {
    if (other.object().compare_tag(tags::Boundary))
        if (auto* rb = object().get_component<Rigidbody>()) rb->set_constraints(physics::Constraints::freeze_position_y);
}

// Pins again while the contact lasts, so a release in the meantime, such as the one on respawn,
// does not leave the body unpinned on a Boundary.
void GameOverController::on_collision_stay(Collider& other) { on_collision_enter(other); }

// With two Boundary pieces touched at once, leaving one releases the body, and the next stay on
// the other pins it again.
void GameOverController::on_collision_exit(Collider& other) {
    if (other.object().compare_tag(tags::Boundary))
        if (auto* rb = object().get_component<Rigidbody>()) rb->release_constraints();
}

void GameOver::fields(Fields& f) {
    QS_STATE(f, GameOverFunctionScript);
    QS_SETTING(f, simpleDeathOfPlayer);
    QS_SETTING(f, Cause);
}

void GameOver::needs(Needs& n) const { n.on_object<Collider>("a trigger collider", is_trigger); }

void GameOver::on_enable() { GameOverFunctionScript = world().find_component<GameOverController>(); }

void GameOver::on_trigger_enter(Collider& other) {
    if (!other.object().compare_tag(tags::Player) || !GameOverFunctionScript) return;
    GameOverController& over = *GameOverFunctionScript;
    if (simpleDeathOfPlayer) {
        // The routine is started on the controller and not on the zone, so it belongs to the
        // object whose state it changes. A zone without a Cause reports a bomb.
        over.start_routine(over.GameOverFunctionForBombBlast(Cause.empty() ? death_cause::blown_up : Cause));
    } else {
        over.SetDeathCause(Cause);  // before the sequence's own: the zone knows better
        over.start_routine("GameOverFunctionForElectricCircuit");
    }
}

QS_REGISTER_COMPONENT(GameOverController)
QS_REGISTER_COMPONENT(GameOver)

}  // namespace qs::game
