#pragma once

namespace qs {

// Makes the input module's component types loadable from data (idempotent); also
// registers the animation module's, which the character animator needs.
void register_input_components();

}  // namespace qs
