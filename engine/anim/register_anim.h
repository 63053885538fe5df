#pragma once

namespace qs {

// Makes the animation module's component types loadable from data (idempotent).
void register_anim_components();

}  // namespace qs
