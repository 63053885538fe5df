#pragma once
// The level file's title, shown when the level starts.
//
// LevelTitle sits on each level built from a level file and keeps the title it was
// given (`level "Round the corner"`). TitleCard is the HUD's label for it: when the
// gameplay scene starts, it shows the title of the level in play for a few seconds.

#include <string>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/ui/widgets.h"

namespace qs::game {

class LevelTitle : public Component {
    QS_COMPONENT(LevelTitle)
public:
    std::string title;
    void fields(Fields& f) override;
};

class TitleCard : public Component {
    QS_COMPONENT(TitleCard)
public:
    Ref<Text> Label;
    float Seconds = 3.5f;  ///< How long the title shows. [Unit: s]

    void fields(Fields& f) override;
    void start() override;

private:
    Routine Show();
};

}  // namespace qs::game
