/*
 * Drives a dragon's rig booleans and passes a player's touch on to the shared burn. on_enable
 * finds the animator and the player and sets the pose, then start launches DragonFire, which
 * pulses the fire boolean for as long as the routine runs. Trigger and collision contacts both
 * lead to PerformPlayerFireFun. Two guards keep the burn single: playerinfire within one dragon,
 * and playerDead on the game-over controller across all callers of burn_player.
 */
#include "game/hazards/myDragonController.h"

#include "engine/core/log.h"
#include "engine/core/registry.h"
#include "engine/core/world.h"
#include "engine/gfx/gfx.h"
#include "engine/physics/physics_components.h"
#include "game/core/AudioManager.h"
#include "game/core/GlobalStringsContainer.h"
#include "game/level/GameOverController.h"

namespace qs::game {

using G = GlobalStringsContainer;

const char* dragon_pose_bool(DragonMode mode) {
    switch (mode) {
        case DragonMode::Idle: return "Idle";
        case DragonMode::FlyingIdle: return "FlyingIdle";
        case DragonMode::Flying: return "Flying";
    }
    // Reached only by a number outside the enum, which is then treated as Idle.
    return "Idle";
}

const char* dragon_fire_bool(DragonMode mode) {
    switch (mode) {
        case DragonMode::Idle: return "IdleFire";
        case DragonMode::FlyingIdle: return "IdleFlyFire";
        case DragonMode::Flying: return "FlyingFire";
    }
    return "IdleFire";
}

bool is_player_part(const GameObject& o) {
    return o.compare_tag(tags::PlayerDetection) || o.compare_tag(tags::Player_c4_BombTrigger) ||
           o.compare_tag(tags::PlayerCrouchTrigger) || o.compare_tag(tags::PlayerRunTrigger);
}

// Without a controller the music still stops and the cry sounds, but the skin, the flames and the
// death sequence are left out. The sequence is started on the controller, so it doesn't belong to
// the dragon or fireball that dealt the burn.
void burn_player(GameOverController* over) {
    // Fireballs go on hitting the body, and every dragon has its own touch: one death, one cry.
    if (over && over->playerDead) return;
    if (auto* audio = AudioManager::instance.use()) {
        audio->StopMusic(G::GamePlayMusic);
        audio->PlaySound(G::PlayerCrySound);
    }
    if (!over) return;
    if (over->PlayerSkin) over->PlayerSkin->set_body_color({0.5f, 0.5f, 0.5f, 1});
    if (over->PlayerFireParticle) over->PlayerFireParticle->set_active(true);
    over->start_routine(over->GameOverFunctionForBombBlast(death_cause::burnt));
}

void myDragonController::fields(Fields& f) {
    QS_STATE(f, anim);
    QS_ENUM(f, DragonMode, {"Idle", "FlyingIdle", "Flying"});
    QS_SETTING(f, DeleyInFire, .min = 0, .unit = "s");
    QS_STATE(f, Player);
    QS_STATE(f, gameOverControllerScript);
    QS_STATE(f, playerinfire);
}

void myDragonController::messages(Messages& m) {
    m.routine("DragonFire", [this] { return DragonFire(); })
        .method("PerformPlayerFireFun", [this] { PerformPlayerFireFun(); });
}

void myDragonController::check(std::vector<std::string>& problems) const {
    const Animator* a = object().get_component<Animator>();
    if (!a) {
        problems.push_back("myDragonController: the dragon has no Animator (its rig's booleans)");
        return;
    }
    std::string missing;
    // A Flying dragon needs "Flying", "FlyingFire" and "Dead"; all the absent ones are gathered
    // into a single problem.
    for (const char* b : {dragon_pose_bool(DragonMode), dragon_fire_bool(DragonMode), "Dead"})
        if (!a->has_parameter(b)) missing += std::string(missing.empty() ? "" : ", ") + "\"" + b + "\"";
    if (!missing.empty()) problems.push_back("myDragonController: the Animator has no boolean " + missing);
    if (!object().get_component<Collider>())
        problems.push_back("myDragonController: the dragon has no collider for the player to touch");
}

void myDragonController::on_enable() {
    anim = object().get_component<Animator>();
    // Must be settled before the set_bool call below, which relies on it. "Dead" is left to check:
    // a rig lacking only that boolean still poses and breathes fire.
    rig_ok_ = anim && anim->has_parameter(dragon_pose_bool(DragonMode)) &&
                 anim->has_parameter(dragon_fire_bool(DragonMode));
    if (!rig_ok_)
        Log::error("myDragonController: dragon " + (origin().empty() ? object().path() : origin()) +
                   " has no Animator with the booleans \"" + dragon_pose_bool(DragonMode) + "\" and \"" +
                   dragon_fire_bool(DragonMode) + "\"; it neither poses nor breathes fire");
    set_bool(dragon_pose_bool(DragonMode), true);
    if (GameObject* p = world().find_with_tag(tags::Player)) {
        Player = p;
        gameOverControllerScript = p->get_component<GameOverController>();
    } else {
        // With no player to burn, the dragon counts as having burnt already, so touches are
        // ignored.
        playerinfire = true;
    }
}

void myDragonController::start() { start_routine(DragonFire()); }

// A loop rather than a routine that starts its successor: the same rhythm, one routine.
Routine myDragonController::DragonFire() {
    for (;;) {
        set_bool(dragon_fire_bool(DragonMode), true);
        co_await wait(1);
        set_bool(dragon_fire_bool(DragonMode), false);
        co_await wait(DeleyInFire);
    }
}

// Handled like on_collision_enter, so the burn works whether the contact arrives as a trigger or
// as a solid hit.
void myDragonController::on_trigger_enter(Collider& other) {
    if (is_player_part(other.object())) PerformPlayerFireFun();
}

void myDragonController::on_collision_enter(Collider& other) {
    if (is_player_part(other.object())) PerformPlayerFireFun();
}

void myDragonController::PerformPlayerFireFun() {
    if (playerinfire) return;
    // Set before the burn, so several player parts touching the same dragon lead to one call.
    playerinfire = true;
    burn_player(gameOverControllerScript.get());
}

// on_enable has to run first: rig_ok_ begins as true while anim is still empty. With an unfit rig
// each call does nothing, and the fire loop runs on without effect.
void myDragonController::set_bool(const char* name, bool value) {
    if (rig_ok_) anim->set_bool(name, value);
}

QS_REGISTER_COMPONENT(myDragonController)

}  // namespace qs::game
