#pragma once
// Power mode: a speed pad lights the trails behind the player and makes it the fastest
// and easiest to notice, for a while. Each pad stepped on before power mode ends adds to
// the count that decides how long the end routine waits; the first end routine to
// finish ends power mode for all.
//
//   one step: 6 s; a second 2 s later: 8 s from the first; three quick ones: 10 s.

#include <cstdint>
#include <vector>

#include "engine/core/component.h"
#include "engine/gfx/trail_renderer.h"

namespace qs::game {

class PlayerTrailController : public Component {
    QS_COMPONENT(PlayerTrailController)
public:
    std::vector<Ref<TrailRenderer>> TrailObjects;
    std::int32_t DisableDelayTime = 0;  ///< power activations since power mode last ended

    void fields(Fields& f) override;
    void messages(Messages& m) override;
    void start() override;
    // Power mode belongs to the player: it ends with the player's scene, or the next
    // level would start in it with no routine left to end it.
    void on_destroy() override;

    void EnablePlayerPowerTrails();
    Routine StopRendringTrails();
    void DisablePlayerPowerTrails();
};

}  // namespace qs::game
