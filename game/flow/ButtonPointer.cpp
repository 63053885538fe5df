/*
 * Update does all the work here. It looks the target button up by path until it is found, takes
 * its click count as a baseline, and from then on compares the two. While they match, the arrow
 * bobs above the button and is drawn only when the button is active; once they differ, the arrow's
 * object goes inactive.
 */
#include "game/flow/ButtonPointer.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/registry.h"
#include "engine/core/world.h"

namespace qs::game {

void ButtonPointer::fields(Fields& f) {
    QS_SETTING(f, Target);
    QS_SETTING(f, Gap, .min = 0, .unit = "reference px");
    QS_SETTING(f, Bob, .min = 0, .unit = "reference px");
    QS_SETTING(f, Period, .min = 0.1, .unit = "s");
    QS_STATE(f, clock);
}

void ButtonPointer::check(std::vector<std::string>& problems) const {
    if (Target.empty()) problems.push_back("ButtonPointer: no Target button to point at");
}

void ButtonPointer::update() {
    if (!button_) {
        GameObject* o = world().find(Target);
        Button* b = o ? o->get_component<Button>() : nullptr;
        if (!b) return;
        button_ = b;
        // Clicks made before the button was found are part of the baseline, so they do not end the
        // lesson.
        clicks_before_ = b->clicks;
    }
    Button& b = *button_;
    // Pressed once: learnt, for good in this level.
    if (b.clicks != clicks_before_) {
        object().set_active(false);
        return;
    }
    clock += static_cast<float>(world().unscaled_delta_time());
    const bool shown = b.object().active_in_hierarchy();
    if (auto* img = object().get_component<Image>()) img->set_enabled(shown);
    auto* rt = object().get_component<RectTransform>();
    auto* target = b.object().get_component<RectTransform>();
    if (!rt || !target) return;
    const Rect r = target->rect();
    // 1 - cos runs from 0 to 2, so with Gap 8 and Bob 12 the lift is 8 at clock 0, 20 at half a
    // Period and 8 again at a full one.
    const float lift = Gap + Bob * 0.5f * (1 - std::cos(clock / Period * 6.2831853f));
    // Placed on the screen itself: the arrow's foot, its tip down, above the button's middle.
    rt->anchor = {0, 0};
    rt->pivot = {0.5f, 1};
    const Rect base = rt->parent_rect();
    rt->offset = {r.x + r.w / 2 - base.x, r.y - lift - base.y};
}

QS_REGISTER_COMPONENT(ButtonPointer)

}  // namespace qs::game
