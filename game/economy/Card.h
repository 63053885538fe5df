#pragma once
// One magic card: a face-down cover the player taps, the revealed face with the
// amount, and the reward it grants when turned.

#include <string>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/ui/widgets.h"

namespace qs::game {

class Card : public Component {
    QS_COMPONENT(Card)
public:
    Ref<GameObject> blankCard;  // the cover; it carries the button the player taps
    Ref<GameObject> onCard;     // the revealed face
    std::string cardName;       // the reward name used when the card is turned
    Ref<Text> cardvalueTxt;
    int val = 0;                // the amount granted

    void fields(Fields& f) override;
    void messages(Messages& m) override;
    void on_enable() override;

    void clickCard();

private:
    bool turned_ = false;
};

// Whether a reward name prints its amount on the card (and the deal sets it).
bool card_name_is_coins_or_bombs(const std::string& name);

}  // namespace qs::game
