#include "game/bombs/kills.h"

#include "engine/anim/animator.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/nav/nav_mesh_agent.h"
#include "engine/physics/physics_components.h"
#include "game/core/GlobalStringsContainer.h"
#include "game/hazards/EnemyAI.h"

namespace qs::game {

BombVictim bomb_victim(const GameObject& body) {
    if (body.compare_tag(tags::Enemy) || body.compare_tag(tags::SleepingEnemy)) return BombVictim::guard;
    if (body.compare_tag(tags::DragonEnemy)) return BombVictim::dragon;
    return BombVictim::none;
}

void kill_guard(GameObject& guard, bool add_corpse_box) {
    EnemyAI* ai = guard.get_component<EnemyAI>();
    if (!ai) {
        Log::error("Bomb: '" + guard.path() + "' is tagged as a guard but has no EnemyAI; it is removed as it stands");
        guard.world().destroy(guard, 3.5f);
        return;
    }
    // A guard listed twice (it stood in the range for several steps) dies once.
    if (!ai->enabled()) return;
    if (!add_corpse_box && ai->SleepBuzZ) ai->SleepBuzZ->set_active(false);
    ai->AgentSpeed(0);
    if (guard.child_count() > 0) {
        GameObject& first = guard.child(0);
        if (add_corpse_box) {
            // The added box takes the shape the guard's own corpse box has: a unit box
            // round the child's origin sinks into the floor, and the push out of it
            // leaves the body floating a metre up.
            const BoxCollider* own = first.get_component<BoxCollider>();
            const Vec3 center = own ? own->center : Vec3{}, size = own ? own->size : Vec3{1, 1, 1};
            BoxCollider& box = first.add_component<BoxCollider>();
            box.set_center(center);
            box.set_size(size);
        }
        else if (auto* box = first.get_component<BoxCollider>()) box->set_enabled(true);
    }
    NavMeshAgent* agent = ai->agent ? ai->agent.get() : guard.get_component<NavMeshAgent>();
    if (agent) agent->set_enabled(false);
    // A corpse stays where it fell (the agent, let go, hands the body back to physics):
    // two guards felled side by side would push their boxes apart, one into the beams.
    if (auto* body = guard.get_component<Rigidbody>()) body->set_kinematic(true);
    ai->Target = guard.position();
    Animator* anim = ai->AnimController ? ai->AnimController.get() : guard.get_component<Animator>();
    if (anim) anim->set_bool("IsDead", true);
    guard.world().destroy(guard, 3.5f);
    ai->set_enabled(false);
}

void kill_dragon(GameObject& dragon) {
    if (auto* anim = dragon.get_component<Animator>()) anim->set_bool("Dead", true);
}

}  // namespace qs::game
