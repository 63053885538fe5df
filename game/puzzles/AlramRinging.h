#pragma once
// The alarm itself: an object the level keeps switched off until an alarm switch turns
// it on. It rings while on; every guard whose body comes into its trigger volume drops
// its rounds for its alarm point (a sleeper wakes first). Five seconds after the first
// body of any kind came in, it falls silent and switches itself off, ready to ring
// again the next time a switch turns it on.
//
// Only the volume decides who hears it: size it to reach the guards it is meant for.

#include "engine/core/component.h"

namespace qs::game {

class AlramRinging : public Component {
    QS_COMPONENT(AlramRinging)
public:
    static constexpr float kRingSeconds = 5.0f;  ///< from the first body in to silence [Unit: s]

    void needs(Needs& n) const override;
    void messages(Messages& m) override;
    void on_enable() override;
    void on_trigger_enter(Collider& other) override;

    // Every body that enters starts one; the first to finish ends the alarm, and
    // switching the object off ends the ones still waiting.
    Routine HideObj();
};

}  // namespace qs::game
