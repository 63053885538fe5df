#pragma once
// Tells the player, on screen, while this run's progress is not reaching the disk (a
// read-only data folder, a full disk, another copy of the game holding the file): the
// saved progress still plays, but what is won now is lost when the game closes.

#include "engine/core/component.h"
#include "engine/core/game_object.h"

namespace qs::game {

class SaveNotice : public Component {
    QS_COMPONENT(SaveNotice)
public:
    Ref<GameObject> notice;  // shown exactly while progress is not being saved

    void fields(Fields& f) override;
    void update() override;
};

}  // namespace qs::game
