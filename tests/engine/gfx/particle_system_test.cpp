/*
 * Runs particle effects of three kinds in a world and checks that they emit, stand still while
 * time is stopped, and die out unless they loop. The component is set up on a detached object and
 * placed afterwards, so its settings are there before it first plays.
 */
#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "engine/gfx/gfx.h"

namespace qs {
namespace {

// The component drives the renderer's particle simulation in scaled time.
TEST(ParticleSystemComponent, PlaysInScaledTimeAndEndsUnlessLooping) {
    struct Case {
        ParticleKind kind;
        bool loop;
        bool alive_after_3s;
    } cases[] = {{ParticleKind::burst, false, false}, {ParticleKind::sparks, false, false}, {ParticleKind::fire, true, true}};
    for (const auto& c : cases) {
        World world(7);
        auto d = world.create_detached("fx");
        auto& ps = d->add_component<ParticleSystem>();
        ps.kind = c.kind;
        ps.loop = c.loop;
        ps.duration = 0.5f;
        ps.lifetime = 0.5f;
        world.place(std::move(d), nullptr);
        for (int i = 0; i < 10; ++i) world.frame(1.0 / 60);
        ASSERT_FALSE(ps.effect().particles().empty()) << static_cast<int>(c.kind);
        // Paused, nothing ages.
        world.set_time_scale(0);
        auto before = ps.effect().particles()[0].age;
        for (int i = 0; i < 30; ++i) world.frame(1.0 / 60);
        EXPECT_EQ(ps.effect().particles()[0].age, before);
        world.set_time_scale(1);
        // These 180 frames are 3 s, well past the 0.5 s of emission plus the 0.5 s a particle
        // lives.
        for (int i = 0; i < 180; ++i) world.frame(1.0 / 60);
        EXPECT_EQ(ps.effect().alive(), c.alive_after_3s) << static_cast<int>(c.kind);
    }
}

}  // namespace
}  // namespace qs
