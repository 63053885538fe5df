#pragma once
// TweenAnimation: a tween set up in a scene, played by the game or on its own.
//
//   TweenAnimation { property = "local_position" from = (0, 13, 0) to = (0.2, 13, 0)
//                    duration = 0.1 loop = "ping_pong" cycles = 2 play_on_start = false }
//
// It writes its property every frame it plays, with scaled time, so pausing the game
// holds it. Restart goes back to the beginning (delay included) and shows `from` at
// once; play resumes a paused tween, or restarts one that has finished.

#include "engine/anim/ease.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/math.h"

namespace qs {

class TweenAnimation : public Component {
    QS_COMPONENT(TweenAnimation)
public:
    enum class Property { local_position, local_rotation, local_scale };
    enum class Loop { once, loop, ping_pong };

    Ref<GameObject> target;       ///< Empty: this component's object.
    Property property = Property::local_position;
    Vec3 from;                    ///< Position, Euler degrees or scale.
    Vec3 to;
    float duration = 1;           ///< One leg. [Unit: s] [Limit: >= 0]
    float delay = 0;              ///< Before the first leg, after each (re)start. [Unit: s]
    Ease curve = Ease::linear;
    Loop loop = Loop::once;
    // Repeats for loop and ping_pong (a ping-pong cycle goes there and back); 0 = forever.
    int cycles = 0;
    bool play_on_start = true;

    // State.
    bool playing = false;
    double elapsed = 0;  ///< Since the last restart, delay included. [Unit: s]

    void fields(Fields& f) override;
    void messages(Messages& m) override;
    void start() override;
    void update() override;

    void play();
    void pause();
    void restart();
    bool is_playing() const { return playing; }
    bool finished() const { return finished_; }
    // The property's value at a time since the restart (delay included).
    Vec3 sample(double seconds) const;

private:
    bool done_at(double seconds) const;
    void apply(Vec3 v);
    bool finished_ = false;
};

}  // namespace qs
