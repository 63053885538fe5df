#pragma once
// A frame over the skin chooser's button of the skin the player wears, so that the row
// says which one is on: it starts on the stored selection and follows each choice.

#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/ui/widgets.h"

namespace qs::game {

class SkinWornMark : public Component {
    QS_COMPONENT(SkinWornMark)
public:
    std::vector<Ref<Button>> SkinButtons;  // by skin index, the chooser's own
    Ref<GameObject> Mark;                  // put over the worn skin's button

    void fields(Fields& f) override;
    void start() override;

private:
    void mark(int skin);
};

}  // namespace qs::game
