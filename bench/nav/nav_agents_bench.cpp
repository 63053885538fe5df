// 200 agents walking on one mesh for a frame, through our agents and through raw Detour.
//
// The level is a 40 x 40 m floor with a grid of wall stubs to walk round. Each agent
// walks back and forth between two points; on arrival it plans the way back, so path
// planning is part of the load in both versions. The direct version runs the same
// per-agent work a Detour user writes by hand: a path corridor, corners, a move along
// the surface, and a new path on arrival.

#include <DetourCommon.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>
#include <DetourPathCorridor.h>
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/nav/nav_agents.h"
#include "engine/nav/nav_mesh.h"

namespace {

using namespace qs::nav;

constexpr int kAgents = 200;
constexpr float kFrame = 1.0f / 60.0f;
constexpr float kSpeed = 3.5f;

struct Lcg {
    std::uint32_t state = 777;
    float next(float lo, float hi) {
        state = state * 1664525u + 1013904223u;
        return lo + (hi - lo) * static_cast<float>(state >> 8) / static_cast<float>(1u << 24);
    }
};

struct Level {
    NavMesh mesh;
    std::vector<Vec3> from, to;
};

const Level& level() {
    static const Level l = [] {
        Level l;
        NavMeshInput input;
        input.add_box({0, -0.5f, 0}, {40, 1, 40}, Surface::walkable);
        for (int x = -16; x <= 16; x += 4) {
            for (int z = -16; z <= 16; z += 4) input.add_box({float(x), 1, float(z)}, {2.5f, 2, 0.4f}, Surface::obstacle);
        }
        l.mesh.build(input);
        Lcg rng;
        auto point = [&] {
            for (;;) {
                Vec3 p{rng.next(-19, 19), 0, rng.next(-19, 19)};
                if (auto on = l.mesh.nearest_point(p, {0.1f, 1, 0.1f})) return *on;
            }
        };
        for (int i = 0; i < kAgents; ++i) {
            l.from.push_back(point());
            l.to.push_back(point());
        }
        return l;
    }();
    return l;
}

void BM_NavAgents_Layer(benchmark::State& state) {
    const Level& l = level();
    NavAgents agents(l.mesh);
    std::vector<AgentId> ids;
    std::vector<bool> outbound(kAgents, true);
    for (int i = 0; i < kAgents; ++i) {
        AgentDef def;
        def.position = l.from[i];
        def.params.speed = kSpeed;
        // Walk as the direct loop does (full speed at once, no braking), so both versions
        // arrive and re-plan equally often and the figures compare like with like.
        def.params.acceleration = 1e4f;
        def.params.auto_braking = false;
        ids.push_back(agents.add(def));
        agents.set_destination(ids[i], l.to[i]);
    }
    std::size_t plans = 0;
    for (auto _ : state) {
        agents.update(kFrame);
        for (int i = 0; i < kAgents; ++i) {
            if (agents.remaining_distance(ids[i]) < 0.05f) {
                outbound[i] = !outbound[i];
                agents.set_destination(ids[i], outbound[i] ? l.to[i] : l.from[i]);
                ++plans;
            }
        }
    }
    state.counters["plans/frame"] = benchmark::Counter(static_cast<double>(plans), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_NavAgents_Layer)->Unit(benchmark::kMicrosecond);

struct DirectAgent {
    dtPathCorridor corridor;
    float vel[3] = {0, 0, 0};
    bool outbound = true;
};

void BM_NavAgents_Direct(benchmark::State& state) {
    const Level& l = level();
    dtNavMeshQuery* query = dtAllocNavMeshQuery();
    query->init(l.mesh.detour_mesh(), 4096);
    dtQueryFilter filter;
    filter.setIncludeFlags(kWalkableFlag);
    const float ext[3] = {1, 2, 1};
    std::vector<dtPolyRef> path(256);

    auto plan = [&](DirectAgent& a, Vec3 goal) {
        float end[3];
        const float g[3] = {goal.x, goal.y, goal.z};
        dtPolyRef end_ref = 0;
        query->findNearestPoly(g, ext, &filter, &end_ref, end);
        int n = 0;
        query->findPath(a.corridor.getFirstPoly(), end_ref, a.corridor.getPos(), end, &filter, path.data(), &n, 256);
        if (n && path[n - 1] != end_ref) query->closestPointOnPoly(path[n - 1], end, end, nullptr);
        a.corridor.setCorridor(end, path.data(), n);
    };

    std::vector<std::unique_ptr<DirectAgent>> agents;
    for (int i = 0; i < kAgents; ++i) {
        auto a = std::make_unique<DirectAgent>();
        a->corridor.init(256);
        const float p[3] = {l.from[i].x, l.from[i].y, l.from[i].z};
        dtPolyRef ref = 0;
        float on[3];
        query->findNearestPoly(p, ext, &filter, &ref, on);
        a->corridor.reset(ref, on);
        plan(*a, l.to[i]);
        agents.push_back(std::move(a));
    }

    std::size_t plans = 0;
    for (auto _ : state) {
        for (int i = 0; i < kAgents; ++i) {
            DirectAgent& a = *agents[i];
            float corners[8 * 3];
            unsigned char flags[8];
            dtPolyRef polys[8];
            int n = a.corridor.findCorners(corners, flags, polys, 8, query, &filter);
            if (n == 0) {
                dtVcopy(corners, a.corridor.getTarget());
                flags[0] = DT_STRAIGHTPATH_END;
                n = 1;
            }
            const float* pos = a.corridor.getPos();
            float remaining = dtVdist(pos, corners);
            for (int c = 1; c < n; ++c) remaining += dtVdist(corners + (c - 1) * 3, corners + c * 3);
            if (!(flags[n - 1] & DT_STRAIGHTPATH_END)) remaining += dtVdist(corners + (n - 1) * 3, a.corridor.getTarget());
            if (remaining < 0.05f) {
                a.outbound = !a.outbound;
                plan(a, a.outbound ? l.to[i] : l.from[i]);
                ++plans;
                continue;
            }
            float dx = corners[0] - pos[0], dz = corners[2] - pos[2];
            const float d = std::sqrt(dx * dx + dz * dz);
            float step = std::min(kSpeed * kFrame, remaining);
            if (d > 1e-6f) {
                dx /= d;
                dz /= d;
            }
            a.vel[0] = dx * kSpeed;
            a.vel[2] = dz * kSpeed;
            const float target[3] = {pos[0] + dx * step, pos[1], pos[2] + dz * step};
            a.corridor.movePosition(target, query, &filter);
        }
    }
    state.counters["plans/frame"] = benchmark::Counter(static_cast<double>(plans), benchmark::Counter::kAvgIterations);
    dtFreeNavMeshQuery(query);
}
BENCHMARK(BM_NavAgents_Direct)->Unit(benchmark::kMicrosecond);

}  // namespace
