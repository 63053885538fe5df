/*
 * Runs a bomb that the player sets off by walking into its trigger. Arming starts a fuse coroutine
 * that counts four digits over 1.3 seconds and then blasts; meanwhile the trigger callbacks list
 * guards and dragons in range, and separate coroutines kill those after their own delay. The state
 * flags make each sequence run once, however often the per-frame and per-step callbacks start it
 * again. The object is removed by a timed destroy rather than by the fuse.
 */
#include "game/bombs/BombController.h"

#include <algorithm>
#include <cmath>

#include "engine/core/registry.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/gfx/gfx.h"
#include "engine/physics/physics_components.h"
#include "game/bombs/kills.h"
#include "game/core/AudioManager.h"
#include "game/core/GlobalStringsContainer.h"

namespace qs::game {

using G = GlobalStringsContainer;

namespace {
constexpr float kBlastRadius = 0.6f;  ///< before the bomb's scale [Unit: m]

}  // namespace

void BombController::fields(Fields& f) {
    QS_STATE(f, IsBombReady);
    QS_STATE(f, PlayerInBombRange);
    QS_SETTING(f, ExplosionParticle);
    QS_SETTING(f, BombRangeParticle);
    QS_STATE(f, GameOverFunctionScript);
    QS_SETTING(f, BombCounting);
    QS_STATE(f, Enemy);
    QS_STATE(f, dEnemy);
    QS_STATE(f, isenemyDead);
    QS_STATE(f, isDragonenemyDead);
    QS_STATE(f, expl);
}

// The names are looked up as strings, so "Explosion" here has to match the one on_trigger_enter
// starts.
void BombController::messages(Messages& m) {
    m.routine("Explosion", [this] { return Explosion(); })
        .routine("EnemyDead", [this] { return EnemyDead(); })
        .routine("DragonEnemyDead", [this] { return DragonEnemyDead(); })
        .method("SetRadiusOfBomb", [this] { SetRadiusOfBomb(); });
}

void BombController::check(std::vector<std::string>& problems) const {
    auto* sphere = object().get_component<SphereCollider>();
    if (!sphere || !sphere->isTrigger) problems.push_back("BombController: the bomb needs a trigger SphereCollider (its range)");
    if (!BombCounting) problems.push_back("BombController: no BombCounting text for the fuse digits");
    if (!BombRangeParticle) problems.push_back("BombController: no BombRangeParticle");
    if (!ExplosionParticle) problems.push_back("BombController: no ExplosionParticle template");
    if (object().child_count() == 0) problems.push_back("BombController: the bomb has no first child to blink");
}

void BombController::awake() {
    // Guards standing in the range are listed again every physics step; room for a few
    // seconds of that keeps the fuse from allocating.
    Enemy.reserve(256);
    dEnemy.reserve(64);
}

void BombController::on_enable() { GameOverFunctionScript = world().find_component<GameOverController>(); }

// The range ring is a separate object that the fuse switches on, so it has to be switched off
// here.
void BombController::on_disable() {
    if (BombRangeParticle) BombRangeParticle->set_active(false);
}

// The tutorial flag keeps the player's arrival from arming the bomb. IsBombReady is not cleared
// again, so walking out does not stop the fuse.
void BombController::on_trigger_enter(Collider& other) {
    if (other.object().compare_tag(tags::Player) && !IsBombReady && !G::SimpleBombTutorial_PREF) {
        IsBombReady = true;
        start_routine("Explosion");
    }
    mark_enemy(other);
}

// Picks up a guard who already stood in range when the bomb was armed: his enter callback came too
// early for mark_enemy to list him.
void BombController::on_trigger_stay(Collider& other) {
    if (other.object().compare_tag(tags::Player) && !G::SimpleBombTutorial_PREF) PlayerInBombRange = true;
    mark_enemy(other);
}

// The fuse reads this flag only at the blast, so a player who leaves in time is spared.
void BombController::on_trigger_exit(Collider& other) {
    if (other.object().compare_tag(tags::Player)) PlayerInBombRange = false;
}

// Lists victims only between arming and the blast. Each call starts the kill routine again, but
// its flag ends the repeats at once, so the first mark sets the timing.
void BombController::mark_enemy(Collider& other) {
    if (!IsBombReady || blasted_) return;
    GameObject& o = other.object();
    switch (bomb_victim(o)) {
        case BombVictim::dragon:
            dEnemy.emplace_back(&o);
            start_routine(DragonEnemyDead());
            break;
        case BombVictim::guard:
            Enemy.emplace_back(&o);
            start_routine(EnemyDead());
            break;
        case BombVictim::none: break;
    }
}

void BombController::late_update() {
    if (IsBombReady || PlayerInBombRange) SetRadiusOfBomb();
}

void BombController::SetRadiusOfBomb() {
    auto* sphere = object().get_component<SphereCollider>();
    if (!sphere) return;
    // A factor of 1 makes the lerp land on the blast radius in one step instead of easing towards
    // it.
    float r = lerp(sphere->radius, kBlastRadius, 1.0f);
    if (r != sphere->radius) sphere->set_radius(r);
    // Started every frame, the fuse acts once (expl); the guard here saves the look-up.
    if (!expl) start_routine(Explosion());
    // The threshold sits a little under 0.6, so the test does not hang on exact float equality.
    // The flag keeps later frames from scheduling the destroy again; its 3 seconds outlast the
    // 1.3-second fuse and the second's wait after it.
    if (sphere->radius >= 0.58f && !removal_scheduled_) {
        removal_scheduled_ = true;
        world().destroy(object(), 3);
    }
}

void BombController::blink(bool on) {
    if (auto* body = object().get_component<MeshRenderer>()) body->set_enabled(on);
    if (object().child_count() > 0) object().child(0).set_active(on);
}

void BombController::show(const char* digit) {
    if (BombCounting) BombCounting->text = digit;
}

// Setting expl before the first wait lets only one fuse run, whether the trigger or late_update
// starts it. The waits add up as 0.4 + 0.4 + 0.3 + 0.2 = 1.3 seconds to the blast.
Routine BombController::Explosion() {
    if (expl) co_return;
    expl = true;
    // Said when it matters, once a bomb: the fuse runs and the blast comes, unseen.
    if (!BombCounting) Log::error("Bomb '" + object().path() + "' has no BombCounting text; its fuse shows no digits");
    if (BombRangeParticle) {
        BombRangeParticle->set_active(true);
        // The ring shows the blast's reach, scaled as the bomb is, from the one radius.
        if (auto* ring = BombRangeParticle->get_component<RingRenderer>()) {
            const Vec3 s = object().lossy_scale();
            // The largest axis counts, and fabs handles mirrored objects: a scale of (1, 2, -3)
            // gives 0.6 * 3 = 1.8 m.
            ring->radius = kBlastRadius * std::max({std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)});
        }
    }
    stop_music(G::GamePlayMusic);
    blink(false);
    show("1");
    play_sound(G::BombBeepSound);
    blink(true);
    co_await wait(0.4);
    show("2");
    play_sound(G::BombBeepSound);
    blink(false);
    co_await wait(0.4);
    show("3");
    play_sound(G::BombBeepSound);
    blink(true);
    co_await wait(0.3);
    show("4");
    play_sound(G::BombBeepSound);
    co_await wait(0.2);
    // The blast.
    blasted_ = true;
    blink(false);
    // Tested at the blast, not at arming.
    if (PlayerInBombRange && GameOverFunctionScript) GameOverFunctionScript->start_routine("GameOverFunctionForBombBlast");
    if (BombCounting) BombCounting->object().set_active(false);
    if (ExplosionParticle) {
        Vec3 p = object().position();
        // The effect appears at a fixed height of 1.6 whatever the bomb's own height, and as a
        // separate object it has its own 2.5-second lifetime.
        GameObject& fx = world().instantiate(*ExplosionParticle.object, {p.x, 1.6f, p.z}, Quat{});
        world().destroy(fx, 2.5f);
    }
    play_sound(G::BombBlastSound);
    play_music(G::GamePlayMusic);
    co_await wait(1);
}

// The 1.1 seconds run from the first guard marked, not from the blast. The list is read after the
// wait, so a guard marked 0.9 seconds later dies together with the first.
Routine BombController::EnemyDead() {
    if (isenemyDead) co_return;
    isenemyDead = true;
    co_await wait(1.1);
    for (auto& e : Enemy)
        if (e) kill_guard(*e, false);
}

Routine BombController::DragonEnemyDead() {
    if (isDragonenemyDead) co_return;
    isDragonenemyDead = true;
    co_await wait(1.1);
    for (auto& d : dEnemy)
        if (d) {
            kill_dragon(*d);
            // The dragon's object stays another 3.5 seconds after the kill, so it goes about 4.6
            // seconds after the first dragon was marked.
            world().destroy(*d, 3.5f);
        }
}

QS_REGISTER_COMPONENT(BombController)

}  // namespace qs::game
