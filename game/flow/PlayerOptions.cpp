/*
 * Keeps on/off preferences as integers in the settings store. The Toggle message flips one of
 * them, applies the text scale at once and rewrites the labels from the store, so the labels hold
 * no state of their own. LeftHandedLayout reads its key when it is enabled and flips its controls
 * then.
 */
#include "game/flow/PlayerOptions.h"

#include "engine/core/registry.h"
#include "engine/core/world.h"
#include "game/core/services.h"

namespace qs::game {

// A key never stored reads as 0, so an option starts off.
bool options::on(const Component& from, const char* key) { return stored_settings(from).get_int(key).value_or(0) == 1; }

void PlayerOptions::fields(Fields& f) {
    QS_SETTING(f, LeftHandedLabel);
    QS_SETTING(f, ReducedMotionLabel);
    QS_SETTING(f, LargeTextLabel);
}

void PlayerOptions::messages(Messages& m) { m.method_with<int>("Toggle", [this](int n) { Toggle(n); }); }

void PlayerOptions::on_enable() { show(); }

void PlayerOptions::Toggle(int which) {
    static constexpr const char* keys[] = {options::LeftHanded, options::ReducedMotion, options::LargeText};
    if (which < 0 || which > 2) return;
    stored_settings(*this).set_int(keys[which], options::on(*this, keys[which]) ? 0 : 1);
    // Read back after the write; a tap on another option just sets the same factor again.
    if (auto* scale = world().service<UiTextScale>()) scale->factor = options::on(*this, options::LargeText) ? options::kLargeTextScale : 1;
    show();
}

void PlayerOptions::show() {
    auto say = [&](Ref<Text>& label, const char* what, const char* key) {
        if (label) label->text = std::string(what) + (options::on(*this, key) ? ": ON" : ": OFF");
    };
    say(LeftHandedLabel, "LEFT-HANDED", options::LeftHanded);
    say(ReducedMotionLabel, "REDUCED MOTION", options::ReducedMotion);
    say(LargeTextLabel, "LARGE TEXT", options::LargeText);
}

void LeftHandedLayout::fields(Fields& f) {
    QS_SETTING(f, Mirrored);
    QS_STATE(f, mirrored);
}

void LeftHandedLayout::on_enable() {
    if (mirrored || !options::on(*this, options::LeftHanded)) return;
    mirrored = true;
    for (auto& r : Mirrored) {
        RectTransform* rt = r.get();
        if (!rt) continue;
        // Flipping twice would cancel out, hence the flag above: anchor 0.1 becomes 0.9 and offset
        // 30 becomes -30.
        rt->anchor.x = 1 - rt->anchor.x;
        rt->pivot.x = 1 - rt->pivot.x;
        rt->offset.x = -rt->offset.x;
    }
}

QS_REGISTER_COMPONENT(PlayerOptions)
QS_REGISTER_COMPONENT(LeftHandedLayout)

}  // namespace qs::game
