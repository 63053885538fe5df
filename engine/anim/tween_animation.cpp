/*
 * Plays a single configured tween on an object's local position, rotation or scale. Each update
 * adds the frame's time to elapsed, turns that into a value through sample, writes it with apply,
 * and stops once done_at reports the end. A restart resets elapsed and finished_ together, so play
 * can tell a paused tween from a completed one.
 */
#include "engine/anim/tween_animation.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/registry.h"
#include "engine/core/world.h"

namespace qs {

void TweenAnimation::fields(Fields& f) {
    QS_SETTING(f, target);
    QS_ENUM(f, property, {"local_position", "local_rotation", "local_scale"});
    QS_SETTING(f, from);
    QS_SETTING(f, to);
    QS_SETTING(f, duration, .min = 0, .unit = "s");
    QS_SETTING(f, delay, .min = 0, .unit = "s");
    QS_SETTING(f, curve);
    QS_ENUM(f, loop, {"once", "loop", "ping_pong"});
    QS_SETTING(f, cycles);
    QS_SETTING(f, play_on_start);
    QS_STATE(f, playing);
    QS_STATE(f, elapsed);
}

void TweenAnimation::messages(Messages& m) {
    m.method("play", [this] { play(); }).method("pause", [this] { pause(); }).method("restart", [this] { restart(); });
}

void TweenAnimation::start() {
    // A tween already playing, or paused with some time elapsed, keeps its place instead of being
    // rewound.
    if (play_on_start && !playing && elapsed == 0) restart();
}

void TweenAnimation::play() {
    if (finished_) {
        restart();
        return;
    }
    playing = true;
}

void TweenAnimation::pause() { playing = false; }

void TweenAnimation::restart() {
    elapsed = 0;
    finished_ = false;
    playing = true;
    apply(from);
}

bool TweenAnimation::done_at(double seconds) const {
    double t = seconds - delay;
    if (duration <= 0) return t >= 0;
    // The tolerance lets the tween end on the frame where summed frame times fall just short of
    // the duration.
    if (loop == Loop::once) return t >= duration - 1e-6;
    if (cycles <= 0) return false;
    double period = loop == Loop::ping_pong ? 2.0 * duration : duration;
    return t >= period * cycles - 1e-6;
}

Vec3 TweenAnimation::sample(double seconds) const {
    double t = seconds - delay;
    if (t <= 0) return from;
    // Must come before the division: with t above 0, a zero duration counts as done.
    if (done_at(seconds)) return loop == Loop::ping_pong ? from : to;
    double legs = t / duration;
    double whole = std::floor(legs);
    float fraction = static_cast<float>(legs - whole);
    float p = ease(curve, fraction);
    // Odd legs run the curve backwards: with duration 1, t = 1.25 is leg 1 with fraction 0.25, so
    // the curve is taken at 0.75.
    if (loop == Loop::ping_pong && static_cast<long>(whole) % 2 == 1) p = ease(curve, 1 - fraction);
    return lerp(from, to, p);
}

void TweenAnimation::apply(Vec3 v) {
    GameObject* o = target.get();
    if (!o) o = &object();
    switch (property) {
        case Property::local_position: o->set_local_position(v); break;
        case Property::local_rotation: o->set_local_euler_angles(v); break;
        case Property::local_scale: o->set_local_scale(v); break;
    }
}

void TweenAnimation::update() {
    if (!playing) return;
    elapsed += world().delta_time();
    if (elapsed < delay) return;
    apply(sample(elapsed));
    if (done_at(elapsed)) {
        playing = false;
        finished_ = true;
    }
}

QS_REGISTER_COMPONENT(TweenAnimation)

}  // namespace qs
