/*
 * Rings from the moment the object is switched on, alerts guards that enter, and ends by switching
 * its own object off.
 */
#include "game/puzzles/AlramRinging.h"

#include "engine/core/needs.h"
#include "engine/core/registry.h"
#include "engine/physics/physics_components.h"
#include "game/core/AudioManager.h"
#include "game/core/GlobalStringsContainer.h"
#include "game/hazards/EnemyAI.h"

namespace qs::game {

void AlramRinging::needs(Needs& n) const { n.on_object<Collider>("a trigger collider", is_trigger); }

void AlramRinging::messages(Messages& m) { m.routine("HideObj", [this] { return HideObj(); }); }

void AlramRinging::on_enable() {
    if (auto* one = AudioManager::instance.use()) one->PlaySound(GlobalStringsContainer::RingAlramSound);
}

void AlramRinging::on_trigger_enter(Collider& other) {
    GameObject& body = other.object();
    if (body.compare_tag(tags::Enemy) || body.compare_tag(tags::SleepingEnemy))
        if (auto* guard = body.get_component<EnemyAI>()) guard->AlramRinging = true;
    // Outside the tag test, so any body starts the countdown. With bodies entering at 0 s and 3 s,
    // the first routine ends the alarm at 5 s and the second never reaches its 8 s.
    start_routine(HideObj());
}

Routine AlramRinging::HideObj() {
    co_await wait(kRingSeconds);
    if (auto* one = AudioManager::instance.use()) one->StopSound(GlobalStringsContainer::RingAlramSound);
    object().set_active(false);
}

QS_REGISTER_COMPONENT(AlramRinging)

}  // namespace qs::game
