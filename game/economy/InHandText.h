#pragma once
// A label that keeps showing one of the player's counts (coins, simple bombs or C4
// bombs), for screens where the player spends them.

#include "engine/core/component.h"

namespace qs::game {

class InHandText : public Component {
    QS_COMPONENT(InHandText)
public:
    enum class Counter { coins, simple, c4 };
    Counter counter = Counter::coins;

    void fields(Fields& f) override;
    void update() override;

private:
    int shown_ = -1;
    bool written_ = false;
};

}  // namespace qs::game
