#pragma once
// Tweens started from code: move an object's local position (or just its height),
// rotation or scale to a value over a time.
//
//   tween_local_y(button, 0.22f, 0.3f);                 // linear
//   tween_local_y(door, -3.0f, 1.5f, Ease::in_out_sine);
//
// The tween lives on a TweenRunner component that the call adds to the object when it
// has none, and advances with scaled time in that component's update: it holds while
// the game is paused or the object is inactive, and goes with the object. A new tween
// of the same channel (position, rotation or scale) replaces the running one from where
// the object stands, so a button pressed while still rising turns back smoothly.

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/anim/ease.h"
#include "engine/core/component.h"
#include "engine/core/math.h"

namespace qs {

enum class TweenChannel : std::uint8_t { position, rotation, scale };

class TweenRunner;

// Names one started tween; stale once it finished or was replaced.
struct TweenId {
    Ref<TweenRunner> runner;
    std::uint32_t serial = 0;
};

class TweenRunner : public Component {
    QS_COMPONENT(TweenRunner)
public:
    struct Tween {
        TweenChannel channel = TweenChannel::position;
        std::uint8_t axes = 0b111;  ///< Which of x, y, z the tween writes.
        Vec3 from, to;              ///< Local position, Euler degrees, or scale.
        double elapsed = 0;         ///< [Unit: s]
        float duration = 0;         ///< [Unit: s]
        Ease curve = Ease::linear;
        std::uint32_t serial = 0;
        std::function<void()> on_complete;
    };

    void update() override;

    using Component::start;
    TweenId start(Tween tween);
    bool running(std::uint32_t serial) const;
    bool cancel(std::uint32_t serial);
    void cancel_all();
    std::size_t count() const { return tweens_.size(); }

private:
    void apply(const Tween& t, float progress);
    std::vector<Tween> tweens_;
    std::uint32_t next_serial_ = 1;
};

// The object's runner, added when it has none.
TweenRunner& tween_runner(GameObject& object);

TweenId tween_local_y(GameObject& object, float to, float duration, Ease curve = Ease::linear,
                      std::function<void()> on_complete = {});
TweenId tween_local_position(GameObject& object, Vec3 to, float duration, Ease curve = Ease::linear,
                             std::function<void()> on_complete = {});
TweenId tween_local_euler(GameObject& object, Vec3 degrees, float duration, Ease curve = Ease::linear,
                          std::function<void()> on_complete = {});
TweenId tween_local_scale(GameObject& object, Vec3 to, float duration, Ease curve = Ease::linear,
                          std::function<void()> on_complete = {});

bool tween_running(const TweenId& id);
void cancel_tween(const TweenId& id);
void cancel_tweens(GameObject& object);

}  // namespace qs
