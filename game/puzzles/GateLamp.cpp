#include "game/puzzles/GateLamp.h"

#include <algorithm>
#include <cmath>

#include "engine/core/registry.h"
#include "engine/core/world.h"

namespace qs::game {

namespace {

// How finely the lamp looks ahead along the leaf's tween. Finer than a game frame would
// buy nothing a player can see. [Unit: s]
constexpr double kLookStep = 0.05;

}  // namespace

void GateLamp::fields(Fields& f) {
    QS_SETTING(f, Leaf);
    QS_SETTING(f, Bar);
    QS_SETTING(f, Fill);
    QS_SETTING(f, Gap, .min = 0, .unit = "m");
    QS_SETTING(f, Warn, .min = 0, .unit = "s");
    QS_SETTING(f, ShutColor);
    QS_SETTING(f, SoonColor);
    QS_SETTING(f, OpenColor);
}

void GateLamp::check(std::vector<std::string>& problems) const {
    if (!Leaf) problems.push_back("GateLamp: Leaf (the leaf's tween) is empty");
    if (!Bar) problems.push_back("GateLamp: Bar is empty");
    if (!Fill) problems.push_back("GateLamp: Fill is empty");
}

void GateLamp::start() {
    if (MeshRenderer* bar = Bar.get()) fill_length_ = bar->size.x;
    if (MeshRenderer* fill = Fill.get()) fill_left_ = fill->offset.x - fill->size.x * 0.5f;
    update();
}

// The doorway's middle is the gate's own origin, so the leaf's distance from it across the
// floor is the room it leaves.
bool GateLamp::open_at(Vec3 leaf_local) const {
    return std::hypot(leaf_local.x, leaf_local.z) >= Gap;
}

void GateLamp::update() {
    const TweenAnimation* tween = Leaf.get();
    if (!tween) return;
    const GameObject* leaf = tween->target.get();
    if (!leaf) leaf = &tween->object();
    const bool readable = tween->is_playing() && tween->property == TweenAnimation::Property::local_position;
    const double now = tween->elapsed;
    const bool open_now = open_at(leaf->local_position());
    // What an earlier look found holds only while the tween runs on from where it was.
    if (open_now || !readable || now < looked_from_) looked_to_ = opens_at_ = -1;
    looked_from_ = readable ? now : -1;
    if (open_now) {
        cue_ = Cue::open;
        fill_ = 1;
    } else {
        // A tween that is not playing says nothing of when the leaf will move. The look
        // ahead goes on from where the last frame's stopped, so each moment of the tween
        // is sampled once, not every frame again.
        double ahead = -1;
        if (readable) {
            if (opens_at_ < now) {
                opens_at_ = -1;
                double t = std::max(looked_to_, now);
                while (t + kLookStep <= now + Warn + 1e-9) {
                    t += kLookStep;
                    if (open_at(tween->sample(t))) {
                        opens_at_ = t;
                        break;
                    }
                }
                looked_to_ = t;
            }
            if (opens_at_ >= now) ahead = opens_at_ - now;
        }
        cue_ = ahead >= 0 ? Cue::soon : Cue::shut;
        fill_ = ahead >= 0 && Warn > 0 ? clamp01(1.0f - static_cast<float>(ahead) / Warn) : 0;
    }
    show();
}

void GateLamp::show() {
    if (MeshRenderer* bar = Bar.get()) {
        const bool open = cue_ == Cue::open;
        bar->set_color(open ? OpenColor : ShutColor);
        bar->pattern = open ? MeshRenderer::Pattern::none : MeshRenderer::Pattern::stripes;
    }
    if (MeshRenderer* fill = Fill.get()) {
        const bool growing = cue_ == Cue::soon && fill_ > 0;
        fill->set_enabled(growing);
        if (growing) {
            fill->set_color(SoonColor);
            fill->size.x = fill_length_ * fill_;
            fill->offset.x = fill_left_ + fill->size.x * 0.5f;
        }
    }
}

QS_REGISTER_COMPONENT(GateLamp)

}  // namespace qs::game
