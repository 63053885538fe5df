// Dragons: their fire rhythm, the rig's fireballs, burning the player once, and bombs.

#include <cmath>

#include "engine/anim/animator.h"
#include "engine/core/log.h"
#include "engine/physics/physics_components.h"
#include "engine/gfx/gfx.h"
#include "game/hazards/DragonReach.h"
#include "game/hazards/DragonRig.h"
#include "game/hazards/Fireball.h"
#include "game/hazards/myDragonController.h"
#include "game/level/GameOverController.h"
#include "game/puzzles/PlayerCharacterAnimator.h"
#include "tests/game/bombs/bomb_yard.h"
#include "tests/game/room_scene.h"

namespace qs::game {
namespace {

using testing::BombYard;
using testing::HazardYard;

// A dragon at yard (0, 0, 8) facing the player's side (south), and the player out of its
// reach and lane unless a test moves them.
struct DragonYard : HazardYard {
    GameObject& dragon;
    explicit DragonYard(DragonMode mode = DragonMode::Idle, float pause = 2) : dragon(dragon_at({0, 0, 8}, 180, mode)) {
        dragon.get_component<myDragonController>()->DeleyInFire = pause;
        put_player({6, 0, 0});
    }
    // A dragon in its mode from the moment it wakes: copied under a switched-off holder,
    // set, then woken.
    GameObject& dragon_at(Vec3 at, float heading, DragonMode mode) {
        GameObject& holder = run.world().create_object("Lair");
        holder.set_active(false);
        const GameObject* proto = load_template(run.world(), "templates/Dragon.tpl");
        GameObject& d = run.world().instantiate(*proto, kOrigin + at, Quat::euler(0, heading, 0), &holder);
        d.get_component<myDragonController>()->DragonMode = mode;
        holder.set_active(true);
        return d;
    }
    myDragonController& ai() { return *dragon.get_component<myDragonController>(); }
    DragonRig& rig() { return *dragon.get_component<DragonRig>(); }
    GameOverController& over() { return *player().get_component<GameOverController>(); }
    int bursts() {
        int n = 0;
        for (const auto& r : run.world().active_scene().roots())
            if (r->name().rfind("FireballBurst", 0) == 0 && !r->destroying()) ++n;
        return n;
    }
};

TEST(Dragon, BreathesForOneSecondInEveryOnePlusItsPauseAndLaunchesAsItDoes) {
    DragonYard yard(DragonMode::FlyingIdle, 2);
    yard.run.frames(1);
    Animator& anim = *yard.dragon.get_component<Animator>();
    EXPECT_TRUE(anim.get_bool("FlyingIdle")) << "the pose of its mode is set as it wakes";
    // Fire is on from the first frame: 1 s on, 2 s off, again and again.
    struct Sample {
        double t;
        bool fire;
    } samples[] = {{0.05, true}, {0.95, true}, {1.05, false}, {2.95, false}, {3.05, true}, {3.95, true}, {4.05, false}};
    double now = 1.0 / 60;
    for (const auto& s : samples) {
        yard.run.seconds(s.t - now);
        now = s.t;
        SCOPED_TRACE(s.t);
        EXPECT_EQ(anim.get_bool("IdleFlyFire"), s.fire);
        yard.run.frames(1);
        now += 1.0 / 60;
        EXPECT_EQ(yard.rig().breathing, s.fire);
        EXPECT_EQ(yard.dragon.find("Breath")->active_self(), s.fire);
    }
    // Two bursts so far, each launching at once, 0.4 s and 0.8 s in.
    EXPECT_EQ(yard.rig().launched, 6);
    EXPECT_FALSE(anim.get_bool("IdleFire")) << "only its own mode's fire boolean is pulsed";
}

// Any part of the player that senses or is hit burns it, the root's own tag does not,
// and a dragon burns once whether or not it is breathing; the player cries once a death.
TEST(Dragon, BurnsOnceOnAnyPlayerPartButNotOnTheRootTag) {
    DragonYard yard(DragonMode::Idle, 5);
    yard.run.frames(70);  // past the first burst: it is not breathing now
    ASSERT_FALSE(yard.rig().breathing);
    auto collider = [&](const char* part) -> Collider& {
        GameObject* o = part[0] ? yard.player().find(part) : &yard.player();
        return *o->get_component<Collider>();
    };
    yard.ai().on_trigger_enter(collider(""));
    yard.ai().on_collision_enter(collider(""));
    EXPECT_FALSE(yard.ai().playerinfire) << "the root's tag \"Player\" is not a touch";
    EXPECT_EQ(yard.plays("PlayerCrySound"), 0);

    for (const char* part : {"DetectionSphere", "PlayerRunTrigger", "PlayerCrouchTrigger", "C4Trigger"}) {
        SCOPED_TRACE(part);
        GameObject& d = yard.place("templates/Dragon.tpl", {-6, 0, 8});
        auto& ai = *d.get_component<myDragonController>();
        ai.on_trigger_enter(collider(part));
        ai.on_trigger_enter(collider(part));
        EXPECT_TRUE(ai.playerinfire);
        EXPECT_EQ(yard.plays("PlayerCrySound"), 1) << "the first touch of any dragon, and no other, cries";
        yard.run.world().destroy(d);
    }
    yard.run.frames(1);
    EXPECT_EQ(yard.over().PlayerSkin->body, (Color{0.5f, 0.5f, 0.5f, 1}));
    EXPECT_TRUE(yard.over().PlayerFireParticle->active_self());
    EXPECT_EQ(yard.over().DeathCause, death_cause::burnt);
    yard.run.seconds(7);
    EXPECT_TRUE(yard.run.active("Hud/GameOverPanel"));
}

TEST(Dragon, WalkingIntoOneBurnsThePlayer) {
    DragonYard yard(DragonMode::Idle, 5);
    yard.put_player({0, 0, 6});
    yard.run.frames(3);
    EXPECT_TRUE(yard.ai().playerinfire);
    EXPECT_EQ(yard.over().DeathCause, death_cause::burnt);
}

// A fireball down the lane: what it meets on the ignore-ray-cast layer is not touched at
// all; anything else with a body is pushed and gets the impact.
TEST(Fireball, PassesBodiesOnLayerTwoUntouchedAndStrikesOthers) {
    for (int layer : {2, 0}) {
        SCOPED_TRACE(layer);
        DragonYard yard(DragonMode::Idle, 5);
        GameObject& crate = yard.run.world().create_object("Crate");
        crate.set_layer(layer);
        crate.set_position(HazardYard::kOrigin + Vec3{0, 1.2f, 4});
        auto& body = crate.add_component<Rigidbody>();
        body.useGravity = false;
        crate.add_component<BoxCollider>().set_size({0.6f, 0.6f, 0.6f});
        yard.run.seconds(1.2);
        ASSERT_GE(yard.rig().launched, 1);
        if (layer == 2) {
            EXPECT_EQ(yard.bursts(), 0) << "not even the impact effect";
            EXPECT_LT(body.velocity().length(), 1e-3f);
        } else {
            EXPECT_GE(yard.bursts(), 1);
            EXPECT_GT(body.velocity().length(), 0.1f) << "pushed by the blast";
        }
    }
}

// A fireball's impact effect lives its 2 s, to the frame.
TEST(Fireball, ItsImpactEffectLivesTwoSeconds) {
    DragonYard yard(DragonMode::Idle, 5);
    GameObject& crate = yard.run.world().create_object("Crate");
    crate.set_position(HazardYard::kOrigin + Vec3{0, 1.2f, 4});
    crate.add_component<Rigidbody>().useGravity = false;
    crate.add_component<BoxCollider>().set_size({0.6f, 0.6f, 0.6f});
    long appeared = -1;
    for (int f = 0; f < 120 && appeared < 0; ++f) {
        yard.run.frames(1);
        if (yard.bursts() > 0) appeared = yard.frame();
    }
    ASSERT_GE(appeared, 0);
    while (yard.bursts() > 0 && yard.frame() - appeared < 200) yard.run.frames(1);
    EXPECT_EQ(yard.frame() - appeared, 120);
}

TEST(Fireball, BurnsThePlayerAndIsGone) {
    DragonYard yard(DragonMode::Idle, 0.5f);
    yard.put_player({0, 0, 2});
    yard.run.frames(1);
    std::vector<Fireball*> balls;
    yard.run.world().find_components<Fireball>(balls);
    ASSERT_EQ(balls.size(), 1u);
    Ref<GameObject> first = balls[0]->object();
    // The player's detection sphere (layer 2) meets it first and is passed; the body's
    // triggers burn.
    for (int i = 0; i < 90 && first; ++i) yard.run.frames(1);
    EXPECT_FALSE(first) << "the fireball that burnt is removed";
    EXPECT_EQ(yard.over().DeathCause, death_cause::burnt);
    EXPECT_EQ(yard.plays("PlayerCrySound"), 1);
    const int launched = yard.rig().launched;
    yard.run.seconds(4);
    ASSERT_GT(yard.rig().launched, launched) << "the dragon breathes on at the body";
    EXPECT_EQ(yard.plays("PlayerCrySound"), 1) << "later fireballs hit a body that has cried already";
}

// With nobody to burn, dragons and fireballs burn nobody, and fireballs fly until a wall
// stops them or their range runs out.
TEST(Fireball, WithNoPlayerFireballsFlyOnUntilAWallOrTheirRangeAndBurnNobody) {
    testing::Room room(R"(
instance "templates/Dragon.tpl" as Walled { position = (-6, 0, -12) myDragonController { DeleyInFire = 0.2 } }
object Wall { position = (-6, 1, -6) BoxCollider { size = (4, 2, 0.4) } }
instance "templates/Dragon.tpl" as Open { position = (6, 0, -14) myDragonController { DeleyInFire = 0.2 } }
object Body { tag = "PlayerRunTrigger" position = (6, 1.2, -10) SphereCollider { isTrigger = true radius = 0.3 } }
)");
    ASSERT_TRUE(room.ok());
    room.frames(1);
    auto& open = room.get<myDragonController>("Open");
    EXPECT_TRUE(open.playerinfire);
    open.on_trigger_enter(*room.at("Body").get_component<Collider>());
    std::vector<Fireball*> balls;
    float furthest_walled = -100, furthest_open = -100;
    for (int i = 0; i < 5 * 60; ++i) {
        room.frames(1);
        balls.clear();
        room.world().find_components<Fireball>(balls);
        for (Fireball* b : balls) {
            EXPECT_TRUE(b->playerinfire);
            const Vec3 p = b->object().position();
            float& furthest = p.x < 0 ? furthest_walled : furthest_open;
            furthest = std::max(furthest, p.z);
        }
    }
    EXPECT_GT(room.get<DragonRig>("Open").launched, 8);
    EXPECT_LT(furthest_walled, -6.0f) << "no fireball gets through the wall";
    EXPECT_GT(furthest_open, -9.0f) << "on past the body it could not burn";
    EXPECT_LT(furthest_open, -14 + 1.65f + 12.2f) << "removed at the end of its range";
    EXPECT_LE(room.get<DragonRig>("Open").in_flight(), 5u);
}

// A dragon whose animator lacks its booleans says so once and the level plays on.
TEST(Dragon, WithoutItsBooleansItSaysSoOnceAndTheLevelGoesOn) {
    LogCapture log;
    testing::Room room(R"(
instance "templates/Player.tpl" as Player { position = (5, 0, 5) }
object Drake { BoxCollider { isTrigger = true } Animator { } myDragonController { } }
)");
    ASSERT_TRUE(room.ok());
    room.seconds(5);
    int lines = 0;
    for (const auto& l : log.lines()) lines += l.text.find("Drake") != std::string::npos || l.text.find("Idle") != std::string::npos;
    EXPECT_EQ(lines, 1);
    EXPECT_EQ(log.count("myDragonController: dragon room.scene:12 has no Animator with the booleans \"Idle\" and "
                        "\"IdleFire\"; it neither poses nor breathes fire"),
              1);
}

// Both bomb kinds end a dragon: it plays "Dead", stops breathing and is gone 3.5 s later.
TEST(Dragon, BothBombKindsKillItAndItsFireStops) {
    for (const char* kind : {"SimpleBomb", "C4Bomb"}) {
        SCOPED_TRACE(kind);
        BombYard yard;
        GameObject& d = yard.place("templates/Dragon.tpl", std::string(kind) == "C4Bomb" ? Vec3{3, 0, 0} : Vec3{0, 0, 1},
                                   std::string(kind) == "C4Bomb" ? 90.0f : 180.0f);
        d.get_component<myDragonController>()->DeleyInFire = 0.3f;
        // Out of the burn's way: this test is about the dragon.
        d.get_component<myDragonController>()->playerinfire = true;
        Ref<GameObject> dragon = &d;
        if (std::string(kind) == "C4Bomb") yard.drop_c4();
        else yard.drop_simple();
        yard.put_player({-8, 0, -8});
        Animator& anim = *d.get_component<Animator>();
        ASSERT_GE(yard.until([&] { return anim.get_bool("Dead"); }, 400), 0);
        yard.run.frames(2);
        EXPECT_TRUE(anim.is_in_state("Dead"));
        const int launched = d.get_component<DragonRig>()->launched;
        yard.run.seconds(1.5);
        ASSERT_TRUE(dragon);
        EXPECT_EQ(d.get_component<DragonRig>()->launched, launched) << "a dead dragon launches nothing";
        EXPECT_FALSE(d.get_component<DragonRig>()->breathing);
        yard.run.seconds(2.2);
        EXPECT_FALSE(dragon) << "removed 3.5 s after it died";
    }
}

// The ring round a dragon holds every spot where the player's sense, at the pace it has
// now, would touch the body: the body's far corner (1.25 m from the ring's middle) and the
// sense's radius beyond it. Just inside the ring towards that corner burns; just outside
// does not.
struct ReachCase {
    const char* pace;
    float PlayerCharacterAnimator::*sense;
    float ring;  // the ring's radius at that pace [m]
};

class DragonRing : public ::testing::TestWithParam<ReachCase> {};

TEST_P(DragonRing, IsWhereThePlayersSenseAtThisPaceWouldTouchTheBody) {
    const ReachCase& c = GetParam();
    for (float beyond : {-0.05f, 0.05f}) {
        DragonYard yard(DragonMode::Idle, 5);
        auto* pace = yard.player().get_component<PlayerCharacterAnimator>();
        ASSERT_TRUE(pace);
        pace->set_enabled(false);  // the sense keeps the radius the case gives it
        auto* sense = yard.player().find("DetectionSphere")->get_component<SphereCollider>();
        sense->set_radius(pace->*c.sense);
        GameObject* reach = yard.dragon.find("Reach");
        ASSERT_TRUE(reach);
        auto* ring = reach->get_component<RingRenderer>();
        yard.run.frames(1);
        EXPECT_NEAR(ring->radius, c.ring, 1e-3f);
        // Towards the body's corner on the player's side (the dragon faces south).
        const Vec3 middle = reach->position();
        const float d = ring->radius + beyond;
        yard.player().set_position(Vec3{middle.x + 0.6f * d, yard.player().position().y, middle.z - 0.8f * d});
        yard.run.frames(3);
        EXPECT_EQ(yard.ai().playerinfire, beyond < 0) << c.pace << " at " << d << " m from the ring's middle";
    }
}

INSTANTIATE_TEST_SUITE_P(Paces, DragonRing,
                         ::testing::Values(ReachCase{"Creeping", &PlayerCharacterAnimator::CrouchDetectionRadius, 2.05f},
                                           ReachCase{"Standing", &PlayerCharacterAnimator::IdleDetectionRadius, 2.25f},
                                           ReachCase{"Running", &PlayerCharacterAnimator::RunDetectionRadius, 2.75f}),
                         [](const auto& info) { return std::string(info.param.pace); });

}  // namespace
}  // namespace qs::game
