#include "game/hazards/DragonRig.h"

#include <algorithm>
#include <cmath>

#include "engine/core/registry.h"
#include "engine/core/world.h"
#include "engine/gfx/to_render.h"
#include "engine/physics/physics_components.h"
#include "game/hazards/myDragonController.h"

namespace qs::game {

namespace {
// The controller's names, so that a rig answers whatever mode its dragon is set to.
constexpr DragonMode kModes[] = {DragonMode::Idle, DragonMode::FlyingIdle, DragonMode::Flying};
}  // namespace

void DragonRig::fields(Fields& f) {
    QS_SETTING(f, type);
    QS_SETTING(f, Muzzle);
    QS_SETTING(f, Breath);
    QS_SETTING(f, Lane);
    QS_SETTING(f, FireballPrefab);
    QS_SETTING(f, fireball_speed, .min = 0.01, .unit = "m/s");
    QS_SETTING(f, fireball_range, .min = 0.01, .unit = "m");
    QS_SETTING(f, launch_interval, .min = 0.01, .unit = "s");
    QS_SETTING(f, hover_height, .min = 0, .unit = "m");
    QS_STATE(f, breathing);
    QS_STATE(f, launched);
}

void DragonRig::check(std::vector<std::string>& problems) const {
    if (!object().get_component<Animator>()) problems.push_back("DragonRig: the rig has no Animator");
    if (!Muzzle) problems.push_back("DragonRig: no Muzzle to breathe and launch from");
    if (FireballPrefab && !FireballPrefab.object->get_component("Fireball"))
        problems.push_back("DragonRig: FireballPrefab '" + FireballPrefab.path + "' carries no Fireball");
}

void DragonRig::awake() {
    anim_ = object().get_component<Animator>();
    // Room for every fireball one dragon can have in the air, so flights never allocate.
    flying_.reserve(32);
    if (Breath) breath_at_ = Breath->local_position();
    show_breath(false);
}

bool DragonRig::dead() const { return anim_ && anim_->has_parameter("Dead") && anim_->get_bool("Dead"); }

bool DragonRig::fire_on() const {
    if (!anim_ || dead()) return false;
    for (DragonMode m : kModes)
        if (const char* b = dragon_fire_bool(m); anim_->has_parameter(b) && anim_->get_bool(b)) return true;
    return false;
}

bool DragonRig::flying() const {
    if (!anim_) return false;
    for (DragonMode m : {DragonMode::FlyingIdle, DragonMode::Flying})
        if (const char* b = dragon_pose_bool(m); anim_->has_parameter(b) && anim_->get_bool(b)) return true;
    return false;
}

bool DragonRig::facing(Vec3& forward) const {
    forward = object().rotation() * Vec3{0, 0, 1};
    forward.y = 0;
    if (forward.length() < 1e-4f) return false;
    forward = forward.normalized();
    return true;
}

float DragonRig::reach() const {
    Vec3 forward;
    if (!Muzzle || !facing(forward)) return 0;
    if (auto hit = raycast(world(), Muzzle->position(), forward, fireball_range, physics::kDefaultRaycastMask, false);
        hit && hit->collider && !hit->collider->attachedRigidbody())
        return hit->distance;
    return fireball_range;
}

void DragonRig::measure_lane() {
    lane_measured_ = true;
    if (!Lane || !Muzzle || Lane->positions.size() < 2) return;
    // The lane is drawn in the rig's frame, from its start to where the fireballs end.
    const Vec3 start = Lane->positions.front();
    const Vec3 muzzle = object().inverse_transform_point(Muzzle->position());
    Lane->set_points(start, {start.x, start.y, muzzle.z + reach()});
}

void DragonRig::update() {
    if (!lane_measured_) measure_lane();
    const bool fire = fire_on();
    if (fire && !breathing) {
        show_breath(true);
        since_launch_ = 0;
        launch();
    } else if (fire) {
        since_launch_ += world().delta_time();
        if (since_launch_ >= static_cast<double>(launch_interval) - 1e-6) {
            since_launch_ -= static_cast<double>(launch_interval);
            launch();
        }
    } else if (breathing) {
        show_breath(false);
    }
    breathing = fire;
    fly(static_cast<float>(world().delta_time()));
}

void DragonRig::on_disable() {
    // A rig switched off or destroyed leaves nothing flying on its own.
    for (auto& f : flying_)
        if (f.ball) world().destroy(*f.ball);
    flying_.clear();
    breathing = false;
}

void DragonRig::launch() {
    if (!FireballPrefab || !Muzzle) return;
    if (flying_.size() == flying_.capacity()) return;  // a dragon fires no more than that at once
    Vec3 forward;
    if (!facing(forward)) return;
    const Vec3 lane = Muzzle->position();
    const float lift = flying() ? hover_height : 0;
    GameObject& ball = world().instantiate(*FireballPrefab.object, lane + Vec3{0, lift, 0}, Quat::look_rotation(forward));
    flying_.push_back({&ball, forward, lane.y, 0});
    ++launched;
}

void DragonRig::fly(float dt) {
    std::size_t kept = 0;
    for (std::size_t i = 0; i < flying_.size(); ++i) {
        Flight f = flying_[i];
        if (!f.ball || f.ball->destroying()) continue;  // it burnt someone, or its scene went
        GameObject& ball = *f.ball;
        const float step = fireball_speed * dt;
        const Vec3 from = ball.position();
        // Walls (solids without a body of their own) stop it; it stays where it struck
        // for a moment, so that its impact is felt, and is then removed.
        if (auto hit = raycast(world(), from, f.direction, step, physics::kDefaultRaycastMask, false);
            hit && hit->collider && !hit->collider->attachedRigidbody()) {
            ball.set_position(hit->point);
            world().destroy(ball, 0.1f);
            continue;
        }
        Vec3 to = from + f.direction * step;
        // Down from a raised mouth to the lane, within its first metre or so.
        to.y = from.y > f.lane ? std::max(f.lane, from.y - step * 0.7f) : f.lane;
        ball.set_position(to);
        f.flown += step;
        if (f.flown >= fireball_range) {
            world().destroy(ball);
            continue;
        }
        flying_[kept++] = f;
    }
    flying_.resize(kept);
}

void DragonRig::show_breath(bool on) {
    if (!Breath) return;
    if (on) Breath->set_local_position(breath_at_ + Vec3{0, flying() ? hover_height : 0, 0});
    Breath->set_active(on);
}

// ---------------------------------------------------------------- DragonFigure

void DragonFigure::fields(Fields& f) {
    QS_SETTING(f, body);
    QS_SETTING(f, belly);
    QS_SETTING(f, wing);
    QS_SETTING(f, horn);
    QS_SETTING(f, eye);
    QS_SETTING(f, flame);
    QS_SETTING(f, size, .min = 0.01);
}

namespace {

// Places parts given in the model's frame (metres at size 1, facing +Z).
struct Painter {
    render::DrawList& list;
    Vec3 origin;
    Quat turn;
    float scale;

    void part(render::MeshShape shape, Vec3 at, Quat r, Vec3 s, Color c, bool unlit = false) const {
        render::Material m;
        m.tint = gfx::to_render(c);
        m.unlit = unlit;
        m.cast_shadows = c.a >= 1;
        const Vec3 p = origin + turn * (at * scale);
        list.add_mesh(shape, gfx::to_render(p), gfx::to_render(turn * r), gfx::to_render(s * scale), m);
    }
};

Color darker(Color c, float k) { return {c.r * k, c.g * k, c.b * k, c.a}; }

}  // namespace

void DragonFigure::draw(render::DrawList& list) const {
    using render::MeshShape;
    const GameObject& o = object();
    const GameObject* rig = o.parent();
    const Animator* a = rig ? rig->get_component<Animator>() : nullptr;
    const DragonRig* fire = rig ? rig->get_component<DragonRig>() : nullptr;
    const std::string* state = a ? &a->current_state() : nullptr;
    auto in = [&](const char* name) { return state && state->find(name) != std::string::npos; };
    const bool dead_pose = in("Dead");
    const bool flying = !dead_pose && in("Fly");
    const bool breathing = !dead_pose && fire && fire->breathing;
    const float t = static_cast<float>(world().time());
    const float dying = dead_pose && a ? std::min(1.0f, a->normalized_time() * 1.6f) : 0;

    // The whole pose: hovering raises it and bobs it, dying lays it on its side.
    const float hover = fire ? fire->hover_height : 0.6f;
    float lift = flying ? hover + 0.1f * std::sin(t * 3.0f) : 0;
    Quat pose = Quat::euler(flying && in("Flying") && !in("Idle") ? 12.0f : 0.0f, 0, 80.0f * dying);
    Painter p{list, o.position() + Vec3{0, lift, 0}, o.rotation() * pose, size * o.lossy_scale().x};
    const Color skin = dead_pose ? darker(body, 1 - 0.45f * dying) : body;
    const Color wings = dead_pose ? darker(wing, 1 - 0.45f * dying) : wing;

    // Body and belly.
    p.part(MeshShape::sphere, {0, 0.9f, 0}, {}, {0.95f, 0.8f, 1.55f}, skin);
    p.part(MeshShape::sphere, {0, 0.74f, 0.08f}, {}, {0.7f, 0.5f, 1.15f}, belly);
    // Spines along the back.
    for (int i = 0; i < 4; ++i)
        p.part(MeshShape::cone, {0, 1.28f - 0.04f * static_cast<float>(i), 0.45f - 0.32f * static_cast<float>(i)},
               Quat::euler(-25, 0, 0), {0.12f, 0.24f, 0.12f}, horn);

    // Neck and head: breathing thrusts the head forward and down, jaws open.
    const float thrust = breathing ? 0.18f + 0.04f * std::sin(t * 30.0f) : 0.03f * std::sin(t * 1.7f);
    const float neck_tilt = breathing ? 58.0f : 38.0f;
    p.part(MeshShape::cylinder, {0, 1.3f, 0.78f + thrust * 0.5f}, Quat::euler(neck_tilt, 0, 0), {0.36f, 0.85f, 0.36f}, skin);
    const Vec3 head{0, breathing ? 1.5f : 1.68f, 1.15f + thrust};
    p.part(MeshShape::box, head, {}, {0.46f, 0.36f, 0.58f}, skin);
    p.part(MeshShape::cone, head + Vec3{0, -0.02f, 0.42f}, Quat::euler(90, 0, 0), {0.34f, 0.36f, 0.3f}, skin);
    const float jaw = breathing ? 28.0f : 6.0f;
    p.part(MeshShape::box, head + Vec3{0, -0.2f, 0.12f}, Quat::euler(jaw, 0, 0), {0.36f, 0.08f, 0.52f}, belly);
    for (float side : {-1.0f, 1.0f}) {
        p.part(MeshShape::sphere, head + Vec3{0.17f * side, 0.1f, 0.2f}, {}, {0.1f, 0.1f, 0.1f}, eye, true);
        p.part(MeshShape::cone, head + Vec3{0.14f * side, 0.28f, -0.15f}, Quat::euler(-40, 0, 15 * side),
               {0.1f, 0.34f, 0.1f}, horn);
    }

    // Wings from the shoulders: folded and stirring when it stands, beating when it flies,
    // spread flat on the ground when it is dead.
    // Raised steeply, so that they fit the alcoves dragons keep to; only the beat of a
    // flying one sweeps lower.
    float flap = flying ? 55.0f + 25.0f * std::sin(t * 9.0f) : (breathing ? 62.0f : 70.0f + 4.0f * std::sin(t * 1.3f));
    if (dead_pose) flap = 70.0f * (1 - dying) - 5.0f * dying;
    for (float side : {-1.0f, 1.0f}) {
        const Vec3 shoulder{0.32f * side, 1.2f, 0.05f};
        const Quat r = Quat::euler(0, 0, flap * side);
        // A thin triangle, its point outwards: a cone flattened and laid on its side.
        const Quat fin = r * Quat::euler(0, 0, -90 * side);
        p.part(MeshShape::cone, shoulder + r * Vec3{0.65f * side, 0, 0}, fin, {0.05f, 1.3f, 1.2f}, wings);
        p.part(MeshShape::cone, shoulder + r * Vec3{0.45f * side, 0, -0.3f}, fin, {0.05f, 0.9f, 0.9f}, wings);
        p.part(MeshShape::cylinder, shoulder + r * Vec3{0.65f * side, 0.02f, 0.3f}, r * Quat::euler(0, 0, 90),
               {0.07f, 1.3f, 0.07f}, skin);
    }

    // Legs, tucked up in flight.
    const float leg = flying ? 0.35f : 0.7f;
    for (float sx : {-1.0f, 1.0f})
        for (float sz : {-1.0f, 1.0f})
            p.part(MeshShape::cylinder, {0.32f * sx, 0.7f - leg / 2, 0.45f * sz}, {}, {0.2f, leg, 0.2f}, skin);

    // The tail, tapering back and swaying.
    const float sway = 12.0f * std::sin(t * 2.1f);
    Vec3 joint{0, 0.78f, -0.7f};
    for (int i = 0; i < 3; ++i) {
        const float k = 1 - 0.28f * static_cast<float>(i);
        const Quat r = Quat::euler(-100 + 8.0f * static_cast<float>(i), sway * static_cast<float>(i + 1), 0);
        const float len = 0.6f * k;
        p.part(i == 2 ? MeshShape::cone : MeshShape::cylinder, joint + r * Vec3{0, len / 2, 0}, r,
               {0.3f * k, len, 0.3f * k}, skin);
        joint = joint + r * Vec3{0, len, 0};
    }

    // The flame: a flickering cone from the jaws while it breathes.
    if (breathing) {
        const float flicker = 1 + 0.12f * std::sin(t * 41.0f);
        const float len = 1.4f * flicker;
        const Vec3 mouth = head + Vec3{0, -0.12f, 0.6f};
        Color inner{1.0f, 0.92f, 0.45f, 0.9f};
        p.part(MeshShape::cone, mouth + Vec3{0, 0, len / 2}, Quat::euler(-90, 0, 0), {0.7f, len, 0.7f}, flame, true);
        p.part(MeshShape::cone, mouth + Vec3{0, 0, len * 0.35f}, Quat::euler(-90, 0, 0), {0.35f, len * 0.7f, 0.35f},
               inner, true);
    }
    // A hazard the player must always see: walls that hide it fade.
    list.add_focus(gfx::to_render(o.position() + Vec3{0, 1.0f + lift, 0}));
}

QS_REGISTER_COMPONENT(DragonRig)
QS_REGISTER_COMPONENT(DragonFigure)

}  // namespace qs::game
