/*
 * Adds the animator and both tween components to the one shared component registry in a single
 * explicit call.
 */
#include "engine/anim/register_anim.h"

#include "engine/anim/animator.h"
#include "engine/anim/tween_animation.h"
#include "engine/anim/tween_runner.h"
#include "engine/core/registry.h"

namespace qs {

void register_anim_components() {
    auto& r = ComponentRegistry::get();
    r.add<Animator>();
    r.add<TweenRunner>();
    r.add<TweenAnimation>();
}

}  // namespace qs
