/*
 * Steps particle effects with a fixed time step and checks how many particles live, where they go
 * and what they append to a draw list. Tests start from a preset, override the fields that matter,
 * then call play and update; nothing is emitted before play. Long lifetimes are used where the
 * particle count has to equal the number emitted, and short runs past the lifetime where the
 * effect has to die out.
 */
#include <gtest/gtest.h>

#include "engine/render/particle_effect.h"

namespace qs::render {
namespace {

constexpr float dt = 1.0f / 60;

// Rounds to the nearest whole number of updates, so a quotient such as 29.9999 still gives 30
// steps; 1.25 seconds gives 75.
void run(ParticleEffect& e, float seconds, vec3 origin = {}) {
    for (int i = 0; i < static_cast<int>(seconds / dt + 0.5f); ++i) e.update(dt, origin);
}

TEST(ParticleEffect, BurstEmitsOnceThenDiesOut) {
    ParticleEffectDesc d = ParticleEffectDesc::preset(ParticleKind::burst);
    d.burst_count = 30;
    ParticleEffect e(d);
    EXPECT_FALSE(e.alive());
    e.play();
    e.update(dt, {1, 2, 3});
    EXPECT_EQ(e.particles().size(), 30u);
    run(e, d.lifetime * 0.5f);
    EXPECT_LE(e.particles().size(), 30u) << "no second burst";
    // With the half lifetime already run, this leaves room for particles that live longer than the
    // nominal lifetime.
    run(e, d.lifetime + d.duration);
    EXPECT_TRUE(e.particles().empty());
    EXPECT_FALSE(e.playing());
    EXPECT_FALSE(e.alive());
}

// A rate in the billions and a buffer asked for in the billions: the buffer stays within
// its cap and a frame's emission within the buffer, with no count overflowing an int.
TEST(ParticleEffect, HugeRatesAndBuffersAreCapped) {
    ParticleEffectDesc d = ParticleEffectDesc::preset(ParticleKind::fire);
    d.loop = true;
    d.rate = 2e9f;
    d.lifetime = 100;
    d.max_particles = 2000000000;
    ParticleEffect e(d);
    e.play();
    // Each one-second update asks for 2,000,000,000 particles, just under the int limit of
    // 2,147,483,647, so a total carried over both would pass it. With a lifetime of 100 none die
    // in between, and the count must sit exactly at the cap.
    e.update(1, {});
    e.update(1, {});
    EXPECT_EQ(e.particles().size(), static_cast<std::size_t>(kMostParticles));
}

TEST(ParticleEffect, LoopingBurstRepeatsEachDuration) {
    ParticleEffectDesc d = ParticleEffectDesc::preset(ParticleKind::burst);
    d.loop = true;
    d.duration = 0.5f;
    // Longer than the run and without jitter, so particles of the first burst are still there to
    // be counted at the end.
    d.lifetime = 10;
    d.lifetime_jitter = 0;
    d.burst_count = 10;
    ParticleEffect e(d);
    e.play();
    // Ends midway between the bursts at 1.0 and 1.5 seconds, so rounding in the summed time steps
    // cannot add or lose one.
    run(e, 1.25f);
    EXPECT_EQ(e.particles().size(), 30u);  // at 0, 0.5 and 1.0 s
}

TEST(ParticleEffect, ContinuousKindsEmitAtTheirRate) {
    for (ParticleKind k : {ParticleKind::fire, ParticleKind::bubbles, ParticleKind::sparks, ParticleKind::smoke}) {
        ParticleEffectDesc d = ParticleEffectDesc::preset(k);
        d.rate = 30;
        d.lifetime = 100;  // none die, so the count is what was emitted
        d.max_particles = 1000;
        ParticleEffect e(d);
        e.play();
        run(e, 2);
        // At 30 per second a frame owes half a particle, so the fraction has to carry over between
        // updates: 120 updates times 0.5 is 60. The tolerance of one allows for rounding of that
        // remainder.
        EXPECT_NEAR(static_cast<double>(e.particles().size()), 60.0, 1.0) << static_cast<int>(k);
    }
}

TEST(ParticleEffect, OneShotEmissionEndsAfterItsDuration) {
    ParticleEffectDesc d = ParticleEffectDesc::preset(ParticleKind::smoke);
    d.loop = false;
    d.duration = 0.5f;
    d.rate = 40;
    d.lifetime = 100;
    ParticleEffect e(d);
    e.play();
    // Runs 1.5 seconds past the end of emission; 40 per second for 0.5 seconds leaves 20.
    run(e, 2);
    EXPECT_NEAR(static_cast<double>(e.particles().size()), 20.0, 1.0);
    EXPECT_FALSE(e.playing());
    EXPECT_TRUE(e.alive()) << "stopped emitting, particles still in the air";
}

TEST(ParticleEffect, StopLetsParticlesPlayOut) {
    ParticleEffectDesc d = ParticleEffectDesc::preset(ParticleKind::fire);
    ParticleEffect e(d);
    e.play();
    run(e, 0.5f);
    std::size_t before = e.particles().size();
    ASSERT_GT(before, 0u);
    e.stop();
    // After stop an update may only remove particles, so the count cannot grow.
    e.update(dt, {});
    EXPECT_LE(e.particles().size(), before);
    run(e, d.lifetime + 0.1f);
    EXPECT_TRUE(e.particles().empty());
    e.play();
    run(e, 0.2f);
    // Unlike stop, clear drops the living particles too, so the effect is no longer alive straight
    // away.
    e.clear();
    EXPECT_FALSE(e.alive());
}

TEST(ParticleEffect, CapacityIsAHardLimit) {
    ParticleEffectDesc d = ParticleEffectDesc::preset(ParticleKind::burst);
    d.burst_count = 500;
    d.max_particles = 64;
    ParticleEffect e(d);
    e.play();
    e.update(dt, {});
    EXPECT_EQ(e.particles().size(), 64u);
}

TEST(ParticleEffect, SeedMakesRunsRepeatable) {
    ParticleEffectDesc d = ParticleEffectDesc::preset(ParticleKind::sparks);
    ParticleEffect a(d), b(d);
    // Changed only after a and b are built, so c alone runs with seed 99.
    d.seed = 99;
    ParticleEffect c(d);
    for (ParticleEffect* e : {&a, &b, &c}) {
        e->play();
        run(*e, 0.3f, {1, 0, 1});
    }
    // Both sizes must match before the loop indexes the two lists together.
    ASSERT_EQ(a.particles().size(), b.particles().size());
    ASSERT_FALSE(a.particles().empty());
    for (std::size_t i = 0; i < a.particles().size(); ++i) EXPECT_EQ(a.particles()[i].position, b.particles()[i].position);
    EXPECT_NE(a.particles()[0].position, c.particles()[0].position);
}

TEST(ParticleEffect, GravityAndBuoyancyMoveTheRightWay) {
    struct Case {
        ParticleKind kind;
        bool rises;
    };
    // Sparks fall back; fire, bubbles and smoke rise.
    const Case cases[] = {{ParticleKind::sparks, false}, {ParticleKind::fire, true}, {ParticleKind::bubbles, true}, {ParticleKind::smoke, true}};
    for (const Case& c : cases) {
        ParticleEffectDesc d = ParticleEffectDesc::preset(c.kind);
        d.lifetime = 100;
        d.loop = false;
        d.duration = dt;  // one frame's worth of particles, then watch them
        // 600 per second over a single frame of 1/60 second gives about ten particles.
        d.rate = 600;
        ParticleEffect e(d);
        e.play();
        e.update(dt, {});
        ASSERT_FALSE(e.particles().empty()) << static_cast<int>(c.kind);
        run(e, 1.5f);
        // The mean height judges the group, so a few particles flung the other way do not decide
        // the result. Emission is at height 0, which makes the sign meaningful.
        float mean_y = 0;
        for (const Particle& p : e.particles()) mean_y += p.position.y;
        mean_y /= static_cast<float>(e.particles().size());
        if (c.rises)
            EXPECT_GT(mean_y, 0.3f) << static_cast<int>(c.kind);
        else
            EXPECT_LT(mean_y, 0.0f) << static_cast<int>(c.kind);
    }
}

TEST(ParticleEffect, DrawsFadeAndResizeOverLife) {
    ParticleEffectDesc d = ParticleEffectDesc::preset(ParticleKind::burst);
    d.lifetime_jitter = 0;
    d.start_size = 0.4f;
    d.end_size = 0.1f;
    d.start_tint = {1, 1, 1, 1};
    d.end_tint = {1, 1, 1, 0};
    ParticleEffect e(d);
    e.play();
    e.update(dt, {});
    DrawList young;
    e.append_to(young);
    run(e, d.lifetime * 0.75f);
    DrawList old;
    e.append_to(old);
    ASSERT_EQ(young.particles().size(), e.particles().size());
    ASSERT_FALSE(old.particles().empty());
    EXPECT_NEAR(young.particles()[0].size, 0.4f, 0.01f);
    // At three quarters of its life a straight blend gives size 0.4 - 0.3 * 0.75 = 0.175 and alpha
    // 0.25; the bounds of 0.2 and 0.35 leave some slack. Jitter is off so that the age is known.
    EXPECT_LT(old.particles()[0].size, 0.2f);
    EXPECT_GT(young.particles()[0].tint.a, 0.95f);
    EXPECT_LT(old.particles()[0].tint.a, 0.35f);
    EXPECT_EQ(old.particles()[0].blend, d.blend);
    EXPECT_EQ(old.particles()[0].texture, d.texture);
}

TEST(ParticleEffect, UpdatingDoesNotAllocate) {
    ParticleEffect e(ParticleEffectDesc::preset(ParticleKind::fire));
    e.play();
    const Particle* storage = e.particles().data();
    run(e, 0.1f);
    storage = e.particles().data();
    run(e, 3);
    EXPECT_EQ(e.particles().data(), storage) << "storage was reserved up front";
}

}  // namespace
}  // namespace qs::render
