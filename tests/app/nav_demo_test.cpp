// The navigation demo played in-process as `quietstep --headless --scene NavDemo
// --script content/demo/walk.script` would play it.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "app/runner.h"
#include "engine/core/log.h"
#include "engine/nav/nav_mesh_source.h"
#include "engine/nav/waypoint_patrol.h"
#include "engine/physics/physics_components.h"

namespace qs::app {
namespace {

constexpr double kDt = 1.0 / 60.0;
constexpr float kPlayerHalfWidth = 0.3f;  // its BoxCollider is 0.6 m across
const Vec3 kTarget{4, 0, 2};              // the script's last goto

float flat_distance(Vec3 a, Vec3 b) { return std::hypot(a.x - b.x, a.z - b.z); }

struct Wall {
    const GameObject* object;
    Vec3 half;
};

// Every obstacle of the level, as its designer marked it.
std::vector<Wall> walls_of(World& world) {
    std::vector<NavMeshSource*> sources;
    world.find_components<NavMeshSource>(sources);
    std::vector<Wall> out;
    for (NavMeshSource* s : sources)
        if (s->kind == NavMeshSource::Kind::obstacle)
            if (auto* box = s->object().get_component<BoxCollider>()) out.push_back({&s->object(), box->size * 0.5f});
    return out;
}

// Whether the player's square footprint at p overlaps the wall's box, allowing the
// little a solver lets bodies sink into each other.
bool player_inside(const Wall& w, Vec3 p) {
    Vec3 local = w.object->inverse_transform_point(p);
    const float slack = 0.05f;
    return std::fabs(local.x) < w.half.x + kPlayerHalfWidth - slack &&
           std::fabs(local.z) < w.half.z + kPlayerHalfWidth - slack;
}

// How far from the wall's box an agent's centre stands, across the ground.
float clearance(const Wall& w, Vec3 p) {
    Vec3 local = w.object->inverse_transform_point(p);
    float dx = std::max(0.0f, std::fabs(local.x) - w.half.x), dz = std::max(0.0f, std::fabs(local.z) - w.half.z);
    return std::hypot(dx, dz);
}

TEST(NavDemo, WalkScriptTakesThePlayerRoundTheInnerWallWhileTheSentryPatrols) {
    Log::set_echo(false);
    Options o;
    o.headless = true;
    o.memory_settings = true;
    o.content_dir = std::string(QS_TEST_SOURCE_DIR) + "/content";
    o.scene = "NavDemo";
    o.script = std::string(QS_TEST_SOURCE_DIR) + "/content/demo/walk.script";
    Runner runner(o);
    ASSERT_TRUE(runner.start());
    World& world = runner.world();
    ASSERT_EQ(world.active_scene().name(), "NavDemo");

    GameObject* player = world.find("Player");
    GameObject* sentry = world.find("Sentry");
    ASSERT_NE(player, nullptr);
    ASSERT_NE(sentry, nullptr);
    const std::vector<Wall> walls = walls_of(world);
    ASSERT_EQ(walls.size(), 6u);  // four sides, the inner wall, the crate
    const Vec3 sentry_start = sentry->position();
    Vec3 last_player = player->position(), last_sentry = sentry_start;
    int frames = 0;
    for (; frames < 60 * 30 && runner.step(kDt); ++frames) {
        const Vec3 p = player->position(), s = sentry->position();
        for (const Wall& w : walls) {
            ASSERT_FALSE(player_inside(w, p)) << "player in " << w.object->name() << " at frame " << frames;
            // The mesh keeps agents 0.3 m from walls, less the build's simplification of
            // corners (up to 1.3 cells of 0.1 m).
            ASSERT_GT(clearance(w, s), 0.3f - 0.14f) << "sentry at " << w.object->name() << " at frame " << frames;
        }
        // The inner wall stands from z = -2 to z = 4: the player crosses x = 0 past its
        // north end, the sentry past its south end.
        if ((last_player.x < 0) != (p.x < 0)) {
            EXPECT_GT(p.z, 4.0f) << "frame " << frames;
        }
        if ((last_sentry.x < 0) != (s.x < 0)) {
            EXPECT_LT(s.z, -2.0f) << "frame " << frames;
        }
        last_player = p;
        last_sentry = s;
    }
    // The script quits at 7.5 s.
    EXPECT_NEAR(frames * kDt, 7.5, 0.05);

    EXPECT_LT(flat_distance(player->position(), kTarget), 0.3f);
    EXPECT_NEAR(player->position().y, 0.0f, 0.05f);
    // The sentry reached A, walked round to B, and is on its way back.
    auto* patrol = sentry->get_component<WaypointPatrol>();
    ASSERT_NE(patrol, nullptr);
    EXPECT_GE(patrol->arrivals, 2);
    EXPECT_GT(flat_distance(sentry->position(), sentry_start), 1.0f);
    EXPECT_TRUE(sentry->get_component<Rigidbody>()->isKinematic);
    runner.finish();
}

}  // namespace
}  // namespace qs::app
