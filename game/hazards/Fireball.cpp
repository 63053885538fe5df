/*
 * Handles a fireball's contacts: it pushes the rigid body it meets, burns the player if it met a
 * part of them, and leaves a short-lived effect at the spot. The playerinfire latch allows one
 * burn per fireball.
 */
#include "game/hazards/Fireball.h"

#include "engine/core/registry.h"
#include "engine/core/world.h"
#include "engine/physics/layers.h"
#include "engine/physics/physics_components.h"
#include "game/core/GlobalStringsContainer.h"
#include "game/hazards/myDragonController.h"
#include "game/level/GameOverController.h"

namespace qs::game {

void Fireball::fields(Fields& f) {
    QS_SETTING(f, Force);
    QS_SETTING(f, Radius, .min = 0, .unit = "m");
    QS_SETTING(f, explotion);
    QS_STATE(f, Player);
    QS_STATE(f, gameOverControllerScript);
    QS_STATE(f, playerinfire);
}

void Fireball::messages(Messages& m) { m.method("PerformPlayerFireFun", [this] { PerformPlayerFireFun(); }); }

void Fireball::check(std::vector<std::string>& problems) const {
    if (!explotion) problems.push_back("Fireball: no explotion template (the impact effect)");
    auto* c = object().get_component<Collider>();
    if (!c || !c->isTrigger) problems.push_back("Fireball: the fireball needs a trigger collider");
}

void Fireball::on_enable() {
    if (GameObject* p = world().find_with_tag(tags::Player)) {
        Player = p;
        gameOverControllerScript = p->get_component<GameOverController>();
    } else {
        // Without a player the latch starts closed, so PerformPlayerFireFun() returns before it
        // gets to the empty gameOverControllerScript.
        playerinfire = true;
    }
}

void Fireball::on_trigger_enter(Collider& other) {
    GameObject& o = other.object();
    if (o.layer() == physics::kIgnoreRaycastLayer) return;
    // Burnt and gone already this step: what it meets after that is not hit.
    if (object().destroying()) return;
    // Read before the burn, which destroys the fireball; the effect is still placed here
    // afterwards. With the default settings the push has force 1000 and radius 1000 m.
    const Vec3 here = object().position();
    if (Rigidbody* body = other.attachedRigidbody()) body->add_explosion_force(Force * 100, here, Radius * 100);
    if (is_player_part(o)) PerformPlayerFireFun();
    if (explotion) world().destroy(world().instantiate(*explotion.object, here, Quat{}), 2);
}

void Fireball::PerformPlayerFireFun() {
    if (playerinfire) return;
    // Set before burning, so a second call, by trigger or by message, does nothing.
    playerinfire = true;
    burn_player(gameOverControllerScript.get());
    world().destroy(object());
}

QS_REGISTER_COMPONENT(Fireball)

}  // namespace qs::game
