/*
 * Fires a bomb's four beams for 1.3 s, kills what they meet, then removes the beams and the bomb.
 * Enabling the component starts that clock and looks up the game-over controller, while start()
 * makes the beam copies that later frames only move. Each update() casts a ray per direction,
 * passes the body it met to act_on() and has shoot() redraw the beam. Killing does not depend on
 * drawing, so a beam that lacks a template is invisible but still deadly.
 */
#include "game/bombs/BomberController.h"

#include "engine/core/registry.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/physics/physics_components.h"
#include "game/bombs/kills.h"
#include "game/core/GlobalStringsContainer.h"
#include "game/hazards/EnemyAI.h"

namespace qs::game {

namespace {
constexpr float kSideOffset = 0.65f;  ///< the forward and backward beams' side checks, along world X [Unit: m]
constexpr double kFiringTime = 1.3;   ///< [Unit: s]

bool is_player(const GameObject& o) { return o.compare_tag(tags::Player_c4_BombTrigger) || o.compare_tag(tags::Player); }

// The component a kill routine runs on: the victim's own, so it outlives the bomb.
Component* owner_on(GameObject& victim) {
    // EnemyAI is preferred; otherwise the victim's first component serves. A victim with no
    // components gives null, and act_on() then starts no kill routine for it.
    if (auto* ai = victim.get_component<EnemyAI>()) return ai;
    return victim.components().empty() ? nullptr : victim.components().front().get();
}
}  // namespace

void BomberController::fields(Fields& f) {
    // A set of layer bits: every mask a 32-bit word holds, its own default included.
    QS_SETTING(f, layerMask, .min = 0, .max = 4294967295.0);
    QS_SETTING(f, beamLineRendererPrefab);
    QS_SETTING(f, beamStartPrefab);
    QS_SETTING(f, beamEndPrefab);
    QS_STATE(f, beamStartF);
    QS_STATE(f, beamEndF);
    QS_STATE(f, beamF);
    QS_STATE(f, lineF);
    QS_STATE(f, beamStartB);
    QS_STATE(f, beamEndB);
    QS_STATE(f, beamB);
    QS_STATE(f, lineB);
    QS_STATE(f, beamStartL);
    QS_STATE(f, beamEndL);
    QS_STATE(f, beamL);
    QS_STATE(f, lineL);
    QS_STATE(f, beamStartR);
    QS_STATE(f, beamEndR);
    QS_STATE(f, beamR);
    QS_STATE(f, lineR);
    QS_SETTING(f, beamEndOffset, .min = 0, .unit = "m");
    QS_SETTING(f, textureScrollSpeed, .unit = "texture widths per second");
    // shoot() divides the beam's length by this, so the minimum keeps the divisor above zero.
    QS_SETTING(f, textureLengthScale, .min = 0.001, .unit = "m");
    QS_STATE(f, GameOverFunctionScript);
}

void BomberController::messages(Messages& m) {
    m.routine("DestroyBombParticles", [this] { return DestroyBombParticles(); })
        .method("DestroyFireParticles", [this] { DestroyFireParticles(); })
        .method("PlayerDeadCalling", [this] { PlayerDeadCalling(); });
}

void BomberController::check(std::vector<std::string>& problems) const {
    const std::vector<Prefab>* lists[] = {&beamLineRendererPrefab, &beamStartPrefab, &beamEndPrefab};
    const char* names[] = {"beamLineRendererPrefab", "beamStartPrefab", "beamEndPrefab"};
    for (int i = 0; i < 3; ++i) {
        // Exactly four, since the index is the direction: a fifth entry is reported just like a
        // missing or empty one.
        bool whole = lists[i]->size() == 4;
        for (const auto& p : *lists[i]) whole = whole && static_cast<bool>(p);
        if (!whole) problems.push_back(std::string("BomberController: ") + names[i] + " needs four templates (forward, backward, left, right)");
    }
}

// Hands out pointers to the public fields of one direction, so start(), shoot() and
// DestroyFireParticles() can loop over 0 to 3 and still read and write the same references. Any
// number outside 0 to 2 means right.
BomberController::Beam BomberController::beam(int d) {
    switch (d) {
        case 0: return {&beamStartF, &beamEndF, &beamF, &lineF};
        case 1: return {&beamStartB, &beamEndB, &beamB, &lineB};
        case 2: return {&beamStartL, &beamEndL, &beamL, &lineL};
        default: return {&beamStartR, &beamEndR, &beamR, &lineR};
    }
}

// The firing time counts from here, so the component has to stay disabled until the fuse has run
// out.
void BomberController::on_enable() {
    GameOverFunctionScript = world().find_component<GameOverController>();
    start_routine(DestroyBombParticles());
}

void BomberController::start() {
    Vec3 at = object().position();
    // A short list or an empty entry gives null instead of failing, so the other beams are still
    // made.
    auto copy = [&](const std::vector<Prefab>& list, int d) -> GameObject* {
        if (static_cast<std::size_t>(d) >= list.size() || !list[static_cast<std::size_t>(d)]) return nullptr;
        return &world().instantiate(*list[static_cast<std::size_t>(d)].object, at, Quat{});
    };
    bool whole = true;
    for (int d = 0; d < 4; ++d) {
        Beam b = beam(d);
        *b.start = copy(beamStartPrefab, d);
        *b.end = copy(beamEndPrefab, d);
        *b.line_object = copy(beamLineRendererPrefab, d);
        // The renderer may sit on a child, so the copy's root is kept separately in line_object;
        // that root is what gets destroyed at the end.
        if (*b.line_object) *b.line = (*b.line_object)->get_component_in_children<LineRenderer>();
        if (*b.line && !(*b.line)->material.name.empty()) {
            // A beam material first named here takes the beam template's colour.
            auto& lib = MaterialLibrary::of(world());
            if (!lib.find((*b.line)->material.name)) lib.get((*b.line)->material.name).color = (*b.line)->color;
        }
        // One missing part marks the set as incomplete, but the loop goes on and the complete
        // beams are drawn as usual.
        whole = whole && *b.start && *b.end && *b.line;
    }
    if (!whole) Log::error("C4 bomb '" + object().path() + "' lacks some beam templates; those beams are not drawn");
}

void BomberController::update() {
    World& w = world();
    GameObject& self = object();
    Vec3 at = self.position();
    const Vec3 side{kSideOffset, 0, 0};
    auto ray = [&](Vec3 from, Vec3 dir) { return raycast(w, from, dir, 1e30f, layerMask, true); };
    Vec3 dirs[4] = {self.forward(), -self.forward(), -self.right(), self.right()};
    for (int d = 0; d < 4; ++d) {
        auto hit = ray(at, dirs[d]);
        if (!hit) continue;
        // The forward and backward beams fire only when the way is blocked a little to
        // either side as well.
        if (d < 2 && (!ray(at + side, dirs[d]) || !ray(at - side, dirs[d]))) continue;
        GameObject& met = hit->collider->object();
        act_on(met);
        // If the ray met the player, act_on() has already reported the death; looking back along
        // the beam as well would report it twice in the same pass.
        if (!is_player(met) && player_back_along(at, hit->point)) PlayerDeadCalling();
        Vec3 to_hit = hit->point - at;
        switch (d) {
            case 0: ShootBeamInForwardDir(self, to_hit); break;
            case 1: ShootBeamInBackwardDir(self, to_hit); break;
            case 2: ShootBeamInLeftDir(self, to_hit); break;
            default: ShootBeamInRightDir(self, to_hit); break;
        }
    }
}

// A ray starting inside a body never meets it, so a player standing still on the bomb
// is in every beam's line all the same: looked for back along the beam, from what the
// beam met towards the bomb, past any volumes that hold both.
bool BomberController::player_back_along(Vec3 bomb, Vec3 met) {
    constexpr float kStep = 0.01f;  ///< past a surface just met [Unit: m]
    const Vec3 towards = (bomb - met).normalized();
    Vec3 from = met + towards * kStep;
    float left = distance(from, bomb);
    // At most four surfaces are looked at on the way back, which bounds the search when many
    // volumes overlap the beam.
    for (int i = 0; i < 4 && left > 0; ++i) {
        auto back = raycast(world(), from, towards, left, layerMask, true);
        if (!back) return false;
        if (is_player(back->collider->object())) return true;
        from = back->point + towards * kStep;
        // What remains shrinks by the stretch just crossed plus the step. With 4.99 m left and a
        // surface met after 1 m, 3.98 m remain, so the search never runs past the bomb.
        left -= back->distance + kStep;
    }
    return false;
}

void BomberController::act_on(GameObject& hit) {
    // Tags decide, with guard and dragon tested before player. Anything else, such as a wall, only
    // ends the beam.
    const BombVictim victim = bomb_victim(hit);
    if (victim == BombVictim::guard) {
        if (Component* owner = owner_on(hit)) owner->start_routine(EnemiesDestroying(&hit));
    } else if (victim == BombVictim::dragon) {
        if (Component* owner = owner_on(hit)) owner->start_routine(DragonDestroying(&hit));
    } else if (is_player(hit)) {
        PlayerDeadCalling();
    }
}

void BomberController::ShootBeamInForwardDir(GameObject& start, Vec3 dir) { shoot(0, start, dir); }
void BomberController::ShootBeamInBackwardDir(GameObject& start, Vec3 dir) { shoot(1, start, dir); }
void BomberController::ShootBeamInLeftDir(GameObject& start, Vec3 dir) { shoot(2, start, dir); }
void BomberController::ShootBeamInRightDir(GameObject& start, Vec3 dir) { shoot(3, start, dir); }

void BomberController::shoot(int d, GameObject& start, Vec3 dir) {
    Beam b = beam(d);
    // Runs before anything is dereferenced: a beam lacking its line, start or end is skipped
    // whole.
    if (!*b.line || !*b.start || !*b.end) return;
    LineRenderer& line = **b.line;
    Vec3 from = start.position();
    line.positions.resize(2);
    line.positions[0] = from;
    (*b.start)->set_position(from);
    Vec3 end;
    // The surface is looked for again from the start object, and the drawn end is pulled back from
    // it: with the default offset of 1 m, a wall 4 m away gives a beam 3 m long.
    if (auto hit = raycast(world(), from, dir, 1e30f, layerMask, true)) end = hit->point - dir.normalized() * beamEndOffset;
    else end = object().position() + dir * 100.0f;
    (*b.end)->set_position(end);
    line.positions[1] = end;
    (*b.start)->look_at((*b.end)->position());
    (*b.end)->look_at((*b.start)->position());
    if (!line.material.name.empty()) {
        // The material is shared: beams that share it scroll it once each a frame.
        Material& m = MaterialLibrary::of(world()).get(line.material.name);
        // Keeps the texture's repeat length constant whatever the beam's length: 6 m at a scale of
        // 3 m gives 2 repeats.
        m.tiling = distance(from, end) / textureLengthScale;
        // Scaled by frame time so the speed does not follow the frame rate: at 8 widths per
        // second, a 0.02 s frame moves it by 0.16.
        m.scroll -= static_cast<float>(world().delta_time()) * textureScrollSpeed;
    }
}

Routine BomberController::EnemiesDestroying(Ref<GameObject> Obj) {
    if (!Obj) co_return;
    if (auto* sphere = Obj->get_component<SphereCollider>()) sphere->set_enabled(false);
    // A guard that stays in a beam gets a new routine each frame it is hit. The first to reach
    // kill_guard() disables its EnemyAI, and later ones return there. The reference is tested
    // again because the guard may be gone after the wait.
    co_await wait(0.2);
    if (Obj) kill_guard(*Obj, true);
}

Routine BomberController::DragonDestroying(Ref<GameObject> Obj) {
    if (!Obj) co_return;
    // The death animation starts at once, unlike a guard's, which waits 0.2 s. Removal comes 0.2 +
    // 3.5 = 3.7 s after the hit.
    kill_dragon(*Obj);
    co_await wait(0.2);
    if (Obj) Obj->world().destroy(*Obj, 3.5f);
}

void BomberController::PlayerDeadCalling() {
    // Without a game-over controller in the scene the player's death has no effect here. The
    // routine is started on that controller, not on the bomb, which is removed soon after.
    if (!GameOverFunctionScript) return;
    if (GameOverFunctionScript->PlayerSkin) GameOverFunctionScript->PlayerSkin->set_body_color({0.5f, 0.5f, 0.5f, 1});
    GameOverFunctionScript->start_routine("GameOverFunctionForBombBlast");
}

Routine BomberController::DestroyBombParticles() {
    co_await wait(kFiringTime);
    DestroyFireParticles();
}

void BomberController::DestroyFireParticles() {
    // Switched off first, so that no further update() aims beams whose parts are being destroyed.
    set_enabled(false);
    for (int d = 0; d < 4; ++d) {
        Beam b = beam(d);
        // The copies were created as separate objects in the world, so removing the bomb alone
        // would leave them behind. The line renderer needs no call of its own because it goes with
        // line_object.
        for (Ref<GameObject>* o : {b.start, b.end, b.line_object})
            if (*o) world().destroy(**o);
    }
    world().destroy(object());
}

QS_REGISTER_COMPONENT(BomberController)

}  // namespace qs::game
