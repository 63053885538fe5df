#pragma once
// The player's death. Every lethal hazard ends the player through one of these timed
// sequences: freeze the controls, hide the player from the guards, play the sounds and
// effects, and after a few seconds show the game-over panel, once.

#include <string>
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/gfx/gfx.h"
#include "engine/input/character_animator.h"

namespace qs::game {

// What the game-over panel says ended the player.
namespace death_cause {
inline constexpr const char* caught = "CAUGHT!";         // a guard or a zombie reached the player
inline constexpr const char* shocked = "SHOCKED!";       // a live floor or a laser camera
inline constexpr const char* blown_up = "BLOWN UP!";     // a bomb or a blast trap
inline constexpr const char* burnt = "BURNT!";           // a dragon's fire or a fireball
inline constexpr const char* swept_away = "SWEPT AWAY!"; // the tornado
inline constexpr const char* hit = "HIT!";               // a hurdle: fans, hammers, cubes and the like
inline constexpr const char* drowned = "DROWNED!";       // deep water, off the raft
// Every cause the game writes, so the tips and the screen checks walk one list.
inline constexpr const char* all[] = {caught, shocked, blown_up, burnt, swept_away, hit, drowned};
// One line under the cause: what would have avoided it. Control words ("{sneak}") name
// the player's own control. Empty for a cause it does not know.
const char* tip_for(std::string_view cause);
}  // namespace death_cause

class GameOverController : public Component {
    QS_COMPONENT(GameOverController)
public:
    Prefab PlayerDeathParticle;
    Prefab PlayerElectricShortParticle;
    Ref<CharacterAnimator> CharacterAnimCont;
    Ref<GameObject> MainCamera;
    Ref<GameObject> PlayerFireParticle;
    Ref<FigureRenderer> PlayerSkin;
    bool playerDead = false;
    bool cubehurdle = false;
    bool fanhurdle = false;
    bool GameOver = false;
    std::string DeathCause;  ///< What ended the player; the first hazard to strike tells it.

    void fields(Fields& f) override;
    void messages(Messages& m) override;
    void on_enable() override;
    void check(std::vector<std::string>& problems) const override;
    void needs(Needs& n) const override;
    void on_collision_enter(Collider& other) override;
    void on_collision_stay(Collider& other) override;
    void on_collision_exit(Collider& other) override;

    Routine GameOverFunctionForElectricCircuit();
    Routine GameOverFunctionForCCTv();
    // Every plain kill comes through here; the killer says what the player reads.
    Routine GameOverFunctionForBombBlast(std::string cause = death_cause::blown_up);
    Routine CubeHurdleController();
    void HurdleControllerSetting(const std::string& SoundName);
    Routine FanHurdleController(std::string SoundName);
    Routine HurdleDeathEnd();
    void CallForGameOver();
    void BombButtonsDisableFun();
    // Writes the cause on the game-over panel, unless an earlier hazard already did.
    // The tornado, which opens the panel itself, calls it too.
    void SetDeathCause(std::string_view cause);

    // The player's motor, through the character animator.
    CharacterMotor* motor() const;

private:
    void freeze();                 // (A)
    void hide();                   // (B)
    void loosen();                 // (C)
    void die();                    // (D)
    void blind_the_guards();       // (E)
    void shock_effect();           // (F)
    void death_effect(float height);  // (G)
    void stop_music();             // (S)
    void play(const char* sound);
    void play_camera_shake();
    void electric_shock();  // the electric and CCTV deaths' common first step
    void set_box(Vec3 centre, const Vec3* size);
};

// Turns a trigger volume into a deadly zone.
class GameOver : public Component {
    QS_COMPONENT(GameOver)
public:
    Ref<GameOverController> GameOverFunctionScript;
    bool simpleDeathOfPlayer = false;
    // What the panel says; empty: shocked for the electric death, blown up for the plain one.
    std::string Cause;

    void fields(Fields& f) override;
    void on_enable() override;
    void needs(Needs& n) const override;
    void on_trigger_enter(Collider& other) override;
};

}  // namespace qs::game
