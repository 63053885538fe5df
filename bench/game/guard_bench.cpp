// Guards on their rounds: the per-frame work of EnemyAI against the same work written
// straight on the navigation and physics calls, and the heap use of a whole frame of a
// room full of patrolling guards.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "bench/common/count_allocations.h"
#include "engine/core/log.h"
#include "engine/core/scene_file.h"
#include "engine/core/world.h"
#include "engine/nav/nav_mesh_agent.h"
#include "engine/physics/physics_components.h"
#include "game/hazards/EnemyAI.h"
#include "game/register.h"
#include "platform/memory_settings_store.h"

namespace qs::game {
namespace {

constexpr int kGuards = 16;

// A 40 m square floor with kGuards guards, each walking a square of its own.
std::string patrol_room() {
    std::string s = R"(
object Level {
    NavMeshBuilder { }
    object Floor { position = (0, -0.5, 0) BoxCollider { size = (40, 1, 40) } NavMeshSource { kind = "walkable" } }
}
instance "templates/Player.tpl" as Player { position = (-19, 0, -19) }
)";
    for (int i = 0; i < kGuards; ++i) {
        const float x = -15.0f + 8.0f * static_cast<float>(i % 4), z = -15.0f + 8.0f * static_cast<float>(i / 4);
        const std::string n = std::to_string(i);
        auto p = [&](float dx, float dz) {
            return "(" + std::to_string(x + dx) + ", 0, " + std::to_string(z + dz) + ")";
        };
        s += "object R" + n + " { object A { position = " + p(0, 0) + " } object B { position = " + p(4, 0) +
             " } object C { position = " + p(4, 4) + " } object D { position = " + p(0, 4) + " } }\n";
        s += "instance \"templates/Guard.tpl\" as G" + n + " { position = " + p(0, 0) +
             " EnemyAI { enemyOnStartModeType = \"WALKING\" Waypoints = [ @R" + n + "/A @R" + n + "/B @R" + n +
             "/C @R" + n + "/D ] } }\n";
    }
    return s;
}

struct PatrolRoom {
    platform::MemorySettingsStore settings;
    World world;
    std::vector<EnemyAI*> guards;
    bool ok = false;

    PatrolRoom() {
        Log::set_echo(false);
        set_content_root(QS_BENCH_SOURCE_DIR "/content");
        register_game_components();
        world.set_service<platform::SettingsStore>(&settings);
        const std::string text = patrol_room();
        world.add_scene({"Room", 0, "", [text](World& w, Scene& s) { return load_scene_text(w, s, text, "room.scene"); }});
        ok = world.open_scene_now("Room");
        world.find_components<EnemyAI>(guards);
        // Past the first frames: meshes built, paths planned, routine frames pooled.
        for (int i = 0; i < 180; ++i) world.frame(1.0 / 60);
    }
};

// The guards' own per-frame work, as the world calls it.
void BM_GuardFrame_EnemyAI(benchmark::State& state) {
    PatrolRoom room;
    if (!room.ok || room.guards.size() != kGuards) {
        state.SkipWithError("the patrol room did not open");
        return;
    }
    for (auto _ : state)
        for (EnemyAI* g : room.guards) g->update();
    state.counters["guards"] = kGuards;
}
BENCHMARK(BM_GuardFrame_EnemyAI);

// The same patrol step written straight on the agent and the body: hand the agent its
// destination, pick the waypoint, steer towards it and write the body's velocity.
struct StraightGuard {
    NavMeshAgent* agent;
    Rigidbody* body;
    GameObject* object;
    std::vector<GameObject*> waypoints;
    int next = 0;
    float speed = 0.8f;
    Vec3 target;
};

void BM_GuardFrame_Straight(benchmark::State& state) {
    PatrolRoom room;
    if (!room.ok || room.guards.size() != kGuards) {
        state.SkipWithError("the patrol room did not open");
        return;
    }
    std::vector<StraightGuard> guards;
    for (EnemyAI* g : room.guards) {
        StraightGuard s{g->object().get_component<NavMeshAgent>(), nullptr, &g->object(), {}, g->curWayPoint, g->Speed,
                        g->Target};
        for (auto& w : g->Waypoints) s.waypoints.push_back(w.get());
        g->set_enabled(false);  // the straight loop stands in for it
        guards.push_back(std::move(s));
    }
    for (auto _ : state)
        for (StraightGuard& g : guards) {
            g.agent->SetDestination(g.target);
            g.body = g.object->get_component<Rigidbody>();
            if (g.next >= static_cast<int>(g.waypoints.size())) {
                g.next = 0;
                continue;
            }
            g.agent->isStopped = false;
            g.target = g.waypoints[static_cast<std::size_t>(g.next)]->position();
            Vec3 to = g.target - g.object->position();
            Vec3 v = g.body->velocity();
            if (to.length() < 0.2f) ++g.next;
            else v = to.normalized() * g.speed;
            g.body->set_velocity(v);
        }
    state.counters["guards"] = kGuards;
}
BENCHMARK(BM_GuardFrame_Straight);

// A whole steady frame of the room (physics, navigation, animation, the guards): no heap
// allocation once warm.
void BM_PatrolRoomFrame(benchmark::State& state) {
    PatrolRoom room;
    if (!room.ok) {
        state.SkipWithError("the patrol room did not open");
        return;
    }
    qs::bench::measure_allocations(state, "allocations_per_frame", [&] { room.world.frame(1.0 / 60); });
    state.counters["guards"] = kGuards;
}
BENCHMARK(BM_PatrolRoomFrame);

}  // namespace
}  // namespace qs::game
