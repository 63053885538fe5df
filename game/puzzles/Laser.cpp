/*
 * Casts one ray a frame from the object along its forward axis, and uses the result both to draw
 * the beam and to end the player. The controller is looked up whenever the component is enabled,
 * the line once at the start. Either may be absent: without the line the ray still works, and
 * without the controller a hit is logged.
 */
#include "game/puzzles/Laser.h"

#include "engine/core/registry.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/physics/physics_components.h"
#include "game/core/GlobalStringsContainer.h"

namespace qs::game {

void Laser::fields(Fields& f) {
    QS_SETTING(f, length, .min = 0, .unit = "m");
    QS_STATE(f, lr);
    QS_STATE(f, IsGameOver);
    QS_STATE(f, GameOverFunctionScript);
}

void Laser::check(std::vector<std::string>& problems) const {
    if (!object().get_component<LineRenderer>())
        problems.push_back("Laser: the laser's object has no beam line (LineRenderer)");
}

void Laser::on_enable() { GameOverFunctionScript = world().find_component<GameOverController>(); }

void Laser::start() {
    lr = object().get_component<LineRenderer>();
    if (!lr)
        Log::error("Laser '" + object().path() + "' has no beam line; it still kills but draws nothing");
}

void Laser::update() {
    Vec3 from = object().position();
    Vec3 forward = object().forward();
    if (lr) lr->set_position(0, from);
    // The player's detection sphere is a sense, not a body: it sits on the ignore-ray-cast
    // layer, so the beam reaches the player's own volumes behind it.
    auto hit = raycast(world(), from, forward, 1e30f, physics::kDefaultRaycastMask, true);
    if (!hit) {
        if (lr) lr->set_position(1, forward * static_cast<float>(length));
        return;
    }
    // The player counts by tag, or by the name of the run or crouch trigger, whose objects need
    // not carry the tag.
    const GameObject& other = hit->collider->object();
    bool player = other.compare_tag(tags::Player) || other.name() == tags::PlayerRunTrigger ||
                  other.name() == tags::PlayerCrouchTrigger;
    // The flag is set before the controller is tested, so a missing controller is logged once and
    // not on each frame the player stays in the beam.
    if (player && !IsGameOver) {
        IsGameOver = true;
        if (GameOverFunctionScript) GameOverFunctionScript->start_routine("GameOverFunctionForCCTv");
        else Log::error("Laser '" + object().path() + "' found no GameOverController to end the player");
    }
    if (lr) lr->set_position(1, hit->point);
}

QS_REGISTER_COMPONENT(Laser)

}  // namespace qs::game
