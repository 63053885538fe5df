#pragma once
// What a bomb does to what it kills. Both bomb kinds end guards the same way, through
// the guard's own EnemyAI, and dragons through their animation, so the two stay in step.

#include "engine/core/game_object.h"

namespace qs::game {

// What a bomb's blast or beam does to a body it meets: both bomb kinds pick their victims
// by the body's tag, guards ("Enemy", "SleepingEnemy") and dragons ("DragonEnemy").
enum class BombVictim { none, guard, dragon };
BombVictim bomb_victim(const GameObject& body);

// Stops the guard where it stands, drops it ("IsDead"), switches its AI off and removes
// it 3.5 s later. With add_corpse_box a new box collider is added to its first child (the
// C4 way); otherwise the first child's own box is switched on and the sleep effect hidden
// (the simple bomb's way).
void kill_guard(GameObject& guard, bool add_corpse_box);

// A dragon plays its death ("Dead") at once; its rig stops breathing fire on seeing it.
void kill_dragon(GameObject& dragon);

}  // namespace qs::game
