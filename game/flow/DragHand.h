#pragma once
// A drawn hand that shows a touch player how to move: it presses, drags a short way and
// lifts, over and over, until the player has moved. Players on keys or a pad do not
// see it (their hint names their control); it comes back if they take up touch again
// before they have moved.

#include "engine/core/component.h"
#include "engine/input/joystick.h"
#include "engine/ui/widgets.h"

namespace qs::game {

class DragHand : public Component {
    QS_COMPONENT(DragHand)
public:
    Vec2 From{-110, 30};     ///< Where a stroke starts, as an offset. [Unit: reference px]
    Vec2 To{110, -40};       ///< Where it ends.
    float Period = 2.2f;     ///< One press, drag and lift. [Unit: s] [Limit: > 0]
    float Learnt = 0.5f;     ///< Seconds of the player's own moving that end the lesson. [Unit: s]
    // Moving harder than this does not count towards the lesson: the sneak lesson's hand
    // waits for a light drag, not a run. [Limit: 0..1]
    float MostTilt = 1;
    float dragged = 0;       ///< state: seconds the player has moved so far
    float clock = 0;         ///< state: time into the demonstration

    void fields(Fields& f) override;
    void update() override;

    // Where the hand is and whether it is pressed, at a time into its stroke.
    struct Pose {
        Vec2 at;
        bool down = false;
        bool shown = false;
    };
    Pose pose(float t) const;

private:
    Ref<Joystick> stick_;
};

}  // namespace qs::game
