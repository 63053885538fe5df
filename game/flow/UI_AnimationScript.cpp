#include "game/flow/UI_AnimationScript.h"

#include "engine/core/registry.h"

namespace qs::game {

void UI_AnimationScript::fields(Fields& f) {
    QS_SETTING(f, LockedSprite);
    QS_SETTING(f, UnlockedSprite);
    QS_SETTING(f, ArryOfSprites);
}

void UI_AnimationScript::messages(Messages& m) { m.routine("call", [this] { return call(); }); }

void UI_AnimationScript::start() { start_routine(call()); }

// One routine that loops, not one that starts its successor: the same schedule, and
// nothing for a compiler to mistake for endless recursion.
Routine UI_AnimationScript::call() {
    for (;;) {
        show(LockedSprite);
        co_await wait(kHalfCycle);
        show(UnlockedSprite);
        co_await wait(kHalfCycle);
    }
}

void UI_AnimationScript::show(const Sprite& s) {
    for (const auto& image : ArryOfSprites)
        if (image) image->sprite = s;
}

QS_REGISTER_COMPONENT(UI_AnimationScript)

}  // namespace qs::game
