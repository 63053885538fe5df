#pragma once
// A dragon: it stands, hovers or flies in place and breathes fire on a steady rhythm,
// through its rig's animation booleans. Any player part touching it burns the player,
// once, whether or not it is breathing at that moment. Bombs end it through "Dead".
//
// The rig (DragonRig, DragonFigure) answers the booleans: it draws the pose, breathes
// the flame and launches the fireballs while a fire boolean is on.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"

namespace qs::game {

class GameOverController;

enum class DragonMode : std::int32_t { Idle = 0, FlyingIdle = 1, Flying = 2 };

// The rig's booleans for a mode: the pose set when the dragon wakes, the fire pulsed.
const char* dragon_pose_bool(DragonMode mode);
const char* dragon_fire_bool(DragonMode mode);

// The parts of the player that count as touching a dragon or a fireball. The root's
// own tag ("Player") is not among them.
bool is_player_part(const GameObject& o);

// The burn both a dragon and a fireball deal: music off, the cry, the player grey and
// on fire, and the plain death sequence.
void burn_player(GameOverController* over);

class myDragonController : public Component {
    QS_COMPONENT(myDragonController)
public:
    Ref<Animator> anim;
    game::DragonMode DragonMode = game::DragonMode::Idle;
    float DeleyInFire = 2;             ///< Pause between fire bursts. [Unit: s] [Limit: >= 0]
    Ref<GameObject> Player;
    Ref<GameOverController> gameOverControllerScript;
    bool playerinfire = false;         ///< Burnt already, or no player: never burns again.

    void fields(Fields& f) override;
    void messages(Messages& m) override;
    void check(std::vector<std::string>& problems) const override;
    void on_enable() override;
    void start() override;
    void on_trigger_enter(Collider& other) override;
    void on_collision_enter(Collider& other) override;

    Routine DragonFire();
    void PerformPlayerFireFun();

private:
    void set_bool(const char* name, bool value);
    bool rig_ok_ = true;  ///< The animator carries the booleans this dragon drives.
};

}  // namespace qs::game
