#pragma once

namespace qs::physics {

// Routes Bullet's allocations through free lists of a few block sizes, before the first
// world makes anything. Bullet allocates and frees as pairs of colliders come near and go
// apart (a collision algorithm, its manifolds, a broadphase node): with the blocks kept,
// a level where the player keeps walking past the same walls stops touching the heap once
// it has seen its busiest moment. Blocks are never handed back; the peak is small.
void use_bullet_free_lists();

}  // namespace qs::physics
