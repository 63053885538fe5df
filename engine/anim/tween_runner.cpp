/*
 * Runs tweens started from code on an object's local transform. The free functions capture the
 * current value as the starting point, find or add the object's TweenRunner and hand it the tween;
 * update then advances the list, writes values and calls completion callbacks. A channel holds at
 * most one tween, so a new one replaces the old. Callers keep a TweenId, a runner reference plus a
 * serial, to query or cancel later.
 */
#include "engine/anim/tween_runner.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/registry.h"
#include "engine/core/world.h"

namespace qs {

namespace {

Vec3 current(const GameObject& o, TweenChannel c) {
    switch (c) {
        case TweenChannel::position: return o.local_position();
        case TweenChannel::rotation: return o.local_euler_angles();
        case TweenChannel::scale: return o.local_scale();
    }
    return {};
}

// Euler angles come back in [0, 360); turn the short way round.
Vec3 nearest_angles(Vec3 from, Vec3 to) {
    auto near = [](float f, float t) {
        // From 350 to 10, fmod gives -340, which becomes 20, so the tween ends at 370 and crosses
        // zero instead of sweeping back 340 degrees.
        float d = std::fmod(t - f, 360.0f);
        if (d > 180) d -= 360;
        if (d < -180) d += 360;
        return f + d;
    };
    return {near(from.x, to.x), near(from.y, to.y), near(from.z, to.z)};
}

}  // namespace

TweenId TweenRunner::start(Tween tween) {
    // The replaced tween is dropped where it stands and its on_complete is not called. Axes are
    // not compared, so a tween of y alone also ends one that moves the whole position.
    std::erase_if(tweens_, [&](const Tween& t) { return t.channel == tween.channel; });
    tween.serial = next_serial_++;
    tween.elapsed = 0;
    TweenId id{Ref<TweenRunner>(this), tween.serial};
    if (tween.duration <= 0) {
        // With no duration the end value is written at once and the callback runs before the
        // caller receives the id.
        apply(tween, 1);
        if (tween.on_complete) tween.on_complete();
        return id;
    }
    tweens_.push_back(std::move(tween));
    return id;
}

bool TweenRunner::running(std::uint32_t serial) const {
    return std::any_of(tweens_.begin(), tweens_.end(), [&](const Tween& t) { return t.serial == serial; });
}

bool TweenRunner::cancel(std::uint32_t serial) {
    return std::erase_if(tweens_, [&](const Tween& t) { return t.serial == serial; }) > 0;
}

void TweenRunner::cancel_all() { tweens_.clear(); }

void TweenRunner::apply(const Tween& t, float progress) {
    GameObject& o = object();
    // The live value is read back so that axes outside the mask keep whatever other code wrote to
    // them this frame.
    Vec3 v = current(o, t.channel);
    Vec3 target = lerp(t.from, t.to, ease(t.curve, progress));
    if (t.axes & 1) v.x = target.x;
    if (t.axes & 2) v.y = target.y;
    if (t.axes & 4) v.z = target.z;
    switch (t.channel) {
        case TweenChannel::position: o.set_local_position(v); break;
        case TweenChannel::rotation: o.set_local_euler_angles(v); break;
        case TweenChannel::scale: o.set_local_scale(v); break;
    }
}

void TweenRunner::update() {
    if (tweens_.empty()) return;
    const double dt = world().delta_time();
    // Completion callbacks may start tweens on this runner; finish the list first.
    for (std::size_t i = 0; i < tweens_.size();) {
        Tween& t = tweens_[i];
        t.elapsed += dt;
        // The tolerance absorbs rounding in the summed frame times, so a tween does not need an
        // extra frame to finish.
        if (t.elapsed + 1e-6 < t.duration) {
            apply(t, static_cast<float>(t.elapsed / t.duration));
            ++i;
            continue;
        }
        apply(t, 1);
        // The callback may change the list, so it is moved out and the entry erased before it
        // runs; t is no longer valid after the erase.
        std::function<void()> done = std::move(t.on_complete);
        tweens_.erase(tweens_.begin() + static_cast<std::ptrdiff_t>(i));
        if (done) done();
    }
}

TweenRunner& tween_runner(GameObject& object) {
    if (TweenRunner* r = object.get_component<TweenRunner>()) return *r;
    return object.add_component<TweenRunner>();
}

namespace {

TweenId start_on(GameObject& o, TweenChannel channel, std::uint8_t axes, Vec3 to, float duration, Ease curve,
                 std::function<void()> on_complete) {
    TweenRunner::Tween t;
    t.channel = channel;
    t.axes = axes;
    t.from = current(o, channel);
    // Rotation targets are shifted by whole turns, so the end angle may lie outside 0..360.
    t.to = channel == TweenChannel::rotation ? nearest_angles(t.from, to) : to;
    t.duration = duration;
    t.curve = curve;
    t.on_complete = std::move(on_complete);
    return tween_runner(o).start(std::move(t));
}

}  // namespace

TweenId tween_local_y(GameObject& o, float to, float duration, Ease curve, std::function<void()> on_complete) {
    Vec3 target = o.local_position();
    // Only y is tweened: the 0b010 mask leaves x and z alone, whatever the target holds for them.
    target.y = to;
    return start_on(o, TweenChannel::position, 0b010, target, duration, curve, std::move(on_complete));
}

TweenId tween_local_position(GameObject& o, Vec3 to, float duration, Ease curve, std::function<void()> on_complete) {
    return start_on(o, TweenChannel::position, 0b111, to, duration, curve, std::move(on_complete));
}

TweenId tween_local_euler(GameObject& o, Vec3 degrees, float duration, Ease curve, std::function<void()> on_complete) {
    return start_on(o, TweenChannel::rotation, 0b111, degrees, duration, curve, std::move(on_complete));
}

TweenId tween_local_scale(GameObject& o, Vec3 to, float duration, Ease curve, std::function<void()> on_complete) {
    return start_on(o, TweenChannel::scale, 0b111, to, duration, curve, std::move(on_complete));
}

bool tween_running(const TweenId& id) {
    TweenRunner* r = id.runner.get();
    // False once the tween has completed, been cancelled or been replaced, and also when the
    // runner no longer exists.
    return r && r->running(id.serial);
}

void cancel_tween(const TweenId& id) {
    // Cancelling leaves the property at its last written value and does not call on_complete.
    if (TweenRunner* r = id.runner.get()) r->cancel(id.serial);
}

void cancel_tweens(GameObject& object) {
    // Looks the runner up directly, since tween_runner would add one just to clear it.
    if (TweenRunner* r = object.get_component<TweenRunner>()) r->cancel_all();
}

QS_REGISTER_COMPONENT(TweenRunner)

}  // namespace qs
