#include "game/puzzles/GateLeaf.h"

#include <algorithm>
#include <cmath>

#include "engine/core/registry.h"
#include "engine/core/world.h"
#include "game/core/GlobalStringsContainer.h"

namespace qs::game {

namespace {

// A player overlapping the leaf's width by less than this only grazes a corner, and the
// physics slides them off it.
constexpr float kGraze = 0.05f;
// How far clear of the leaf's side a push leaves the player. [Unit: m]
constexpr float kClear = 0.02f;

// Whether a box of half-size `half` (across the horizontal axes) on an object, and a
// square column of half-width r at `p`, overlap in plan.
bool overlaps_in_plan(const GameObject& box_object, const BoxCollider& box, Vec3 p, float r) {
    const Vec3 local = box_object.rotation().conjugate() * (p - box_object.position()) - box.center;
    return std::abs(local.x) < box.size.x * 0.5f + r && std::abs(local.z) < box.size.z * 0.5f + r;
}

}  // namespace

void GateLeaf::fields(Fields& f) {
    QS_SETTING(f, Jaws);
    QS_SETTING(f, PushSpeed, .min = 0, .unit = "m/s");
    QS_SETTING(f, LookAhead, .min = 0, .unit = "s");
    QS_SETTING(f, StandSpeed, .min = 0, .unit = "m/s");
}

void GateLeaf::check(std::vector<std::string>& problems) const {
    if (!object().get_component<BoxCollider>()) problems.push_back("GateLeaf: the leaf has no BoxCollider");
    for (std::size_t i = 0; i < Jaws.size(); ++i)
        if (!Jaws[i]) problems.push_back("GateLeaf: Jaws[" + std::to_string(i) + "] is empty");
}

void GateLeaf::start() {
    player_ = world().find_with_tag(tags::Player);
    if (GameObject* p = player_.get())
        if (auto* box = p->get_component<BoxCollider>()) player_half_ = 0.5f * std::max(box->size.x, box->size.z);
}

void GateLeaf::update() {
    const Vec3 at = object().position();
    const Vec3 moved = has_last_ ? at - last_ : Vec3{};
    last_ = at;
    has_last_ = true;
    const float dt = static_cast<float>(world().delta_time());
    const bool standing = !(dt > 0) || moved.length() < StandSpeed * dt;
    GameObject* player = player_.get();
    if (player && !player->active_in_hierarchy()) player = nullptr;
    keep_jaws(standing, player);
    if (standing || !player) {
        side_ = 0;
        return;
    }
    push_aside(moved, dt, *player);
}

void GateLeaf::keep_jaws(bool standing, const GameObject* player) {
    if (!standing) {
        if (!jaws_solid_) return;
        for (auto& jaw : Jaws)
            if (BoxCollider* c = jaw.get()) c->set_enabled(false);
        jaws_solid_ = false;
        return;
    }
    if (jaws_solid_) return;
    // A jaw comes back only where it would not land on the player.
    bool all = true;
    for (auto& jaw : Jaws) {
        BoxCollider* c = jaw.get();
        if (!c || c->enabled()) continue;
        if (player && overlaps_in_plan(c->object(), *c, player->position(), player_half_)) all = false;
        else c->set_enabled(true);
    }
    jaws_solid_ = all;
}

void GateLeaf::push_aside(Vec3 moved, float dt, GameObject& player) {
    const BoxCollider* box = object().get_component<BoxCollider>();
    if (!box) return;
    const Quat turn = object().rotation();
    // The leaf's travel and the crosswise axis, in its own frame and in plan.
    Vec3 along = turn.conjugate() * moved;
    along.y = 0;
    const float step = along.length();
    if (!(step > 0)) return;
    along = along * (1.0f / step);
    const Vec3 across{along.z, 0, -along.x};
    const Vec3 half = box->size * 0.5f;
    const float half_along = std::abs(along.x) * half.x + std::abs(along.z) * half.z;
    const float half_across = std::abs(across.x) * half.x + std::abs(across.z) * half.z;
    const Vec3 local = turn.conjugate() * (player.position() - object().position()) - box->center;
    const float u = dot(local, along);
    const float w = dot(local, across);
    const float reach = half_along + player_half_ + step / dt * LookAhead;
    const bool in_way = u > -half_along && u < reach && std::abs(w) < half_across + player_half_ - kGraze;
    if (!in_way) {
        side_ = 0;
        return;
    }
    if (side_ == 0) {
        side_ = w >= 0 ? 1 : -1;
        pushed_to_ = w;
    }
    const float s = static_cast<float>(side_);
    const float clear = s * (half_across + player_half_ + kClear);
    // Whatever step the player took back into the leaf's way since the last push is undone too.
    const float push = PushSpeed * dt + std::max(0.0f, s * (pushed_to_ - w));
    const float to = s > 0 ? std::min(clear, w + push) : std::max(clear, w - push);
    player.set_position(player.position() + turn * (across * (to - w)));
    pushed_to_ = to;
}

QS_REGISTER_COMPONENT(GateLeaf)

}  // namespace qs::game
