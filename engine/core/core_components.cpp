#include "engine/core/registry.h"

namespace qs {

// The core has no component types of its own yet; engine modules register theirs
// through their own functions. Kept so callers have one stable entry point.
void register_core_components() {}

}  // namespace qs
