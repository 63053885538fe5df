#pragma once

namespace qs {

// Makes the navigation module's component types loadable from data (idempotent); also
// registers the physics module's, whose BoxColliders give sources their boxes. The
// game's registration (game/register.cpp) calls it.
void register_nav_components();

}  // namespace qs
