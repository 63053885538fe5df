#pragma once
// The ring round a dragon drawn where the player's sense would touch its body now.
//
// Whoever's detection sphere touches the dragon burns, and that sphere grows with the
// pace: a creeper comes nearer than a runner. The ring takes the body's box and the
// sphere's radius as they are, so it holds every spot where the player at this pace would
// burn, and shrinks as they creep; no level sets a radius of its own.

#include <vector>
#include <string>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/gfx/gfx.h"
#include "engine/physics/physics_components.h"

namespace qs::game {

class DragonReach : public Component {
    QS_COMPONENT(DragonReach)
public:
    Ref<BoxCollider> Body;  ///< the dragon's body, which burns whoever's sense touches it

    void fields(Fields& f) override;
    void check(std::vector<std::string>& problems) const override;
    void start() override;
    void update() override;

    // The ring's radius: the body's farthest corner from the ring's middle, in plan, and
    // the sense's radius beyond it.
    float radius() const;

private:
    Ref<SphereCollider> sense_;
    float corner_ = 0;  // the body's farthest corner from the ring's middle, in plan
};

}  // namespace qs::game
