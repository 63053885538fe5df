#pragma once
// The solid block of a carrier (a child of the carrier's moving object): a player who
// steps onto it rides along as a child of the carrier, and gets back the parent it had
// when it steps off. A player standing at the top of its scene goes back there.

#include "engine/core/component.h"
#include "engine/core/game_object.h"

namespace qs::game {

class BusCubeForPlayer : public Component {
    QS_COMPONENT(BusCubeForPlayer)
public:
    Ref<GameObject> TempPlayerParent;  ///< the player's parent before boarding; empty: the scene's top

    void fields(Fields& f) override;
    void on_collision_enter(Collider& other) override;
    void on_collision_exit(Collider& other) override;

    bool riding() const { return riding_; }

private:
    bool riding_ = false;
};

}  // namespace qs::game
