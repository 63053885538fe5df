/*
 * Compares the player's coins with the price every frame and recolours the label only when the
 * answer changes.
 */
#include "game/economy/PriceText.h"

#include "engine/core/registry.h"
#include "engine/core/game_object.h"
#include "engine/ui/widgets.h"
#include "game/core/playerPreferenceManagerScript.h"

namespace qs::game {

void PriceText::fields(Fields& f) {
    QS_SETTING(f, price, .min = 0);
    QS_SETTING(f, tooDearColor);
}

void PriceText::start() {
    text_ = object().get_component<Text>();
    // The label's own colour is kept before update can replace it, so that it can return once the
    // coins suffice.
    if (text_) own_colour_ = text_->color;
}

void PriceText::update() {
    auto* store = playerPreferenceManagerScript::instance.get();
    Text* text = text_.get();
    if (!store || !text) return;
    // The same test as the spending rule: the price itself is enough.
    const int affordable = store->GetTotalGolds() >= price ? 1 : 0;
    // shown_ starts at -1, which matches neither answer, so the first comparison sets the colour.
    if (affordable == shown_) return;
    text->color = affordable ? own_colour_ : tooDearColor;
    shown_ = affordable;
}

QS_REGISTER_COMPONENT(PriceText)

}  // namespace qs::game
