#pragma once
// A price label in the store that turns to its "too dear" colour while the player has
// fewer coins than the price, so a tap that buys nothing is no surprise.

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/math.h"

namespace qs {
class Text;
}

namespace qs::game {

class PriceText : public Component {
    QS_COMPONENT(PriceText)
public:
    int price = 0;                              // coins
    // While the coins fall short: near-black, which reads on the orange, red and gold
    // buttons and differs from the pale price by lightness, not hue alone.
    Color tooDearColor{0.1f, 0.1f, 0.12f, 1};

    void fields(Fields& f) override;
    void start() override;
    void update() override;

private:
    Ref<Text> text_;  ///< found before the first frame, read every frame
    Color own_colour_;
    int shown_ = -1;  // 1 affordable, 0 too dear, -1 not yet shown
};

}  // namespace qs::game
