/*
 * Walks agents along Detour paths on one mesh. Setting a destination plans a corridor of polygons
 * for the agent; each update then finds the corridor's next corners, changes the velocity within
 * the acceleration limit and lets the corridor keep the step on the mesh. Agents share one query
 * and one path buffer, so planning and updating must not run on several threads at once. Records
 * sit in reused slots, and calls that take an id look it up by index and generation first, so a
 * stale id reads defaults.
 */
#include "engine/nav/nav_agents.h"

#include <DetourCommon.h>

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/nav/internal/agents_impl.h"

namespace qs::nav {

namespace {

constexpr float kRadToDeg = 57.2957795f;

void to_array(Vec3 v, float out[3]) {
    out[0] = v.x;
    out[1] = v.y;
    out[2] = v.z;
}
Vec3 to_vec(const float* p) { return {p[0], p[1], p[2]}; }
float dist(Vec3 a, const float* b) { return std::sqrt(dtSqr(a.x - b[0]) + dtSqr(a.y - b[1]) + dtSqr(a.z - b[2])); }

// params() returns a reference, so a stale id needs an object that outlives the call.
const AgentParams kNoParams{};

}  // namespace

// With an empty mesh the query stays null. Then nearest() finds nothing, no agent gets on_mesh,
// and plan() and move() return before they use the query.
NavAgents::Impl::Impl(const NavMesh& m, const NavAgentsDef& d) : mesh(m), def(d) {
    def.max_path_polygons = std::max(1, def.max_path_polygons);
    path.resize(def.max_path_polygons);
    filter = &mesh.impl().filter;
    // A query of our own: its node pool is scratch that path planning reuses.
    if (!mesh.empty()) {
        query.reset(dtAllocNavMeshQuery());
        // Only memory fails it; then no agent plans a path, which is said rather than
        // left to a query with no node pool.
        if (!query || dtStatusFailed(query->init(mesh.detour_mesh(), kQueryNodes))) {
            Log::error("Navigation: no memory for the agents' path queries; agents stand still");
            query.reset();
        }
    }
}

// findNearestPoly also succeeds when the box holds no polygon, leaving ref at 0, so callers test
// the ref. A non-zero result also proves that the query exists.
dtPolyRef NavAgents::Impl::nearest(Vec3 p, float out[3]) const {
    if (!query) return 0;
    float pos[3], ext[3];
    to_array(p, pos);
    to_array(def.query_half_extents, ext);
    dtPolyRef ref = 0;
    if (dtStatusFailed(query->findNearestPoly(pos, ext, filter, &ref, out))) return 0;
    return ref;
}

// Tries the cheapest way first: same target, then a short slide of the old target, then a full
// search. The record keeps the point as the caller gave it, while the corridor's target is that
// point snapped to the mesh.
bool NavAgents::Impl::plan(AgentRec& a, Vec3 destination) {
    float end[3];
    dtPolyRef end_ref = nearest(destination, end);
    if (!end_ref || !a.on_mesh) return false;
    dtPathCorridor& corridor = *a.corridor;

    // Setting the same destination every frame costs only the nearest-polygon lookup. An
    // unreachable point doesn't match here, because the corridor's target is where the partial
    // path ended.
    if (a.has_path && dtVdist(end, corridor.getTarget()) < 1e-4f) {
        a.destination = destination;
        return true;
    }
    // A target that slid a little (a chased player) usually stays reachable by walking
    // the old target along the surface; that is far cheaper than a new search.
    // Only worth a try for a short slide; a far one would mostly hit a wall and fail.
    constexpr float kSlide = 1.0f;
    // moveTargetPosition also succeeds when a wall stops the target early, so the last test checks
    // that it landed within 1 mm (1e-6 is the squared distance).
    if (a.has_path && dtVdist2DSqr(corridor.getTarget(), end) < kSlide * kSlide &&
        corridor.moveTargetPosition(end, query.get(), filter) && dtVdist2DSqr(corridor.getTarget(), end) < 1e-6f) {
        a.destination = destination;
        refresh_remaining(a);
        return true;
    }

    float start[3];
    to_array(a.position, start);
    int count = 0;
    // The search starts from the polygon the corridor has the agent on, so the start needs no
    // lookup of its own.
    dtStatus status = query->findPath(corridor.getFirstPoly(), end_ref, start, end, filter, path.data(), &count,
                                      def.max_path_polygons);
    if (dtStatusFailed(status) || count == 0) return false;
    if (path[count - 1] != end_ref) {
        // Unreachable or too far: walk to where the mesh comes nearest.
        query->closestPointOnPoly(path[count - 1], end, end, nullptr);
    }
    corridor.setCorridor(end, path.data(), count);
    a.destination = destination;
    a.has_path = true;
    refresh_remaining(a);
    return true;
}

// Sums the legs from the agent through the corners. If the last corner isn't the end, a straight
// line to the target stands in for the rest: corners after 3 m and 4 m more, with the target 5 m
// beyond, give 12 m. Bends past the last corner make the true path longer.
float NavAgents::Impl::path_length(const AgentRec& a, const float* corners, int count,
                                   const unsigned char* flags) const {
    if (count == 0) return 0;
    float length = dist(a.position, corners);
    for (int i = 1; i < count; ++i) length += dtVdist(corners + (i - 1) * 3, corners + i * 3);
    const bool reaches_end = flags[count - 1] & DT_STRAIGHTPATH_END;
    if (!reaches_end) length += dtVdist(corners + (count - 1) * 3, a.corridor->getTarget());
    return length;
}

int NavAgents::Impl::corners(AgentRec& a, float* verts, unsigned char* flags) const {
    dtPolyRef polys[kMaxCorners];
    int n = a.corridor->findCorners(verts, flags, polys, kMaxCorners, query.get(), filter);
    if (n == 0 && a.has_path) {
        // The corridor drops corners within 1 cm of the agent, the end among them; a
        // chasing guard needs the last centimetre too.
        dtVcopy(verts, a.corridor->getTarget());
        // The end flag keeps path_length() from adding a further leg and lets move() treat this as
        // the last leg.
        flags[0] = DT_STRAIGHTPATH_END;
        n = 1;
    }
    return n;
}

// plan() calls this so that the remaining distance fits the new path before the next update, even
// for a stopped agent.
void NavAgents::Impl::refresh_remaining(AgentRec& a) {
    float verts[kMaxCorners * 3];
    unsigned char flags[kMaxCorners];
    const int n = corners(a, verts, flags);
    a.remaining = path_length(a, verts, n, flags);
}

// Arriving zeroes the velocity but keeps the path, so lowering stopping_distance later makes the
// agent walk on.
void NavAgents::Impl::move(AgentRec& a, float dt) {
    if (!a.has_path || a.stopped || !a.on_mesh) {
        a.velocity = {};
        return;
    }
    const AgentParams& p = a.params;
    dtPathCorridor& corridor = *a.corridor;
    float corners[kMaxCorners * 3];
    unsigned char flags[kMaxCorners];
    // Qualified because the local array hides the method's name.
    const int n = Impl::corners(a, corners, flags);
    a.remaining = path_length(a, corners, n, flags);
    const float to_stop = a.remaining - p.stopping_distance;
    // Within a tenth of a millimetre counts as there: float noise must not keep it twitching.
    if (n == 0 || to_stop <= 1e-4f) {
        a.velocity = {};
        return;
    }

    // Head for the first corner across the ground; the corridor puts us back on the mesh.
    float dx = corners[0] - a.position.x, dz = corners[2] - a.position.z;
    const float corner_dist = std::sqrt(dx * dx + dz * dz);
    if (corner_dist > 1e-6f) {
        dx /= corner_dist;
        dz /= corner_dist;
    }
    float want = p.speed;
    // The highest speed from which the agent can still stop in the distance left, v = sqrt(2ad).
    // At 8 m/s² and 3.5 m/s braking starts about 0.77 m before the stopping point.
    if (p.auto_braking) want = std::min(want, std::sqrt(2.0f * p.acceleration * to_stop));
    float dvx = dx * want - a.velocity.x, dvz = dz * want - a.velocity.z;
    const float dv = std::sqrt(dvx * dvx + dvz * dvz), max_dv = p.acceleration * dt;
    // Limits the change of the whole velocity vector, so one value governs speeding up, braking
    // and turning. At 8 m/s² and 1/60 s a step changes it by at most 0.133 m/s, so 3.5 m/s from
    // rest takes 27 updates.
    if (dv > max_dv) {
        dvx *= max_dv / dv;
        dvz *= max_dv / dv;
    }
    a.velocity = {a.velocity.x + dvx, 0, a.velocity.z + dvz};

    float step_x = a.velocity.x * dt, step_z = a.velocity.z * dt;
    const bool last_leg = flags[n - 1] & DT_STRAIGHTPATH_END && n == 1;
    const float step_len = std::sqrt(step_x * step_x + step_z * step_z);
    if (last_leg && step_len > to_stop) {
        // Land on the stopping point rather than overshoot and come back.
        step_x = dx * to_stop;
        step_z = dz * to_stop;
        // Keeps the reported velocity equal to the move made: with 0.1 m left and dt 0.1 s, a 0.3
        // m step shrinks to 0.1 m and reads as 1 m/s.
        a.velocity = {step_x / dt, 0, step_z / dt};
    }
    float target[3] = {a.position.x + step_x, a.position.y, a.position.z + step_z};
    // Only x and z are steered; the corridor slides the point along the surface, stops it at walls
    // and takes the height from the mesh. The position must therefore be read back.
    corridor.movePosition(target, query.get(), filter);
    const float before = a.remaining;
    a.position = to_vec(corridor.getPos());
    if (last_leg) {
        a.remaining = dist(a.position, corners);
    } else {
        // Good enough until the next update finds the corners again.
        a.remaining = std::max(0.0f, before - (step_x * dx + step_z * dz));
    }

    if (p.update_rotation && step_len > 1e-6f) {
        float goal = std::atan2(a.velocity.x, a.velocity.z) * kRadToDeg;
        // remainder() picks the shorter way round. From yaw 170 to goal -170 the difference of
        // -340 becomes 20; at 120 deg/s and 0.1 s the turn is 12, and 182 wraps to -178.
        float delta = std::remainder(goal - a.yaw, 360.0f);
        float turn = p.angular_speed * dt;
        a.yaw += std::clamp(delta, -turn, turn);
        a.yaw = std::remainder(a.yaw, 360.0f);
    }
}

NavAgents::NavAgents(const NavMesh& mesh, const NavAgentsDef& def) : impl_(std::make_unique<Impl>(mesh, def)) {}
NavAgents::~NavAgents() = default;

// A reused slot still holds its last agent's state, so the fields are set again, but not the
// generation, which remove() has already advanced. An agent off the mesh still gets a valid id and
// stays at its given position until warp() places it.
AgentId NavAgents::add(const AgentDef& def) {
    Impl& w = *impl_;
    std::uint32_t index;
    if (!w.free_slots.empty()) {
        index = w.free_slots.back();
        w.free_slots.pop_back();
    } else {
        index = static_cast<std::uint32_t>(w.agents.size());
        // Growing the vector moves the records, so no AgentRec pointer or reference may be kept
        // across add().
        w.agents.emplace_back();
    }
    AgentRec& a = w.agents[index];
    a.alive = true;
    a.params = def.params;
    a.corridor = std::make_unique<dtPathCorridor>();
    a.corridor->init(w.def.max_path_polygons);
    a.position = def.position;
    a.velocity = {};
    a.yaw = def.yaw;
    a.remaining = 0;
    a.has_path = false;
    a.stopped = false;
    float on[3];
    dtPolyRef ref = w.nearest(def.position, on);
    a.on_mesh = ref != 0;
    if (a.on_mesh) {
        a.corridor->reset(ref, on);
        a.position = to_vec(on);
    }
    return {index, a.generation};
}

void NavAgents::remove(AgentId id) {
    AgentRec* a = impl_->find(id);
    if (!a) return;
    a->alive = false;
    a->corridor.reset();
    // The new generation makes old ids fail in find(). On wrapping it skips 0, which stands for no
    // agent.
    if (++a->generation == 0) a->generation = 1;
    impl_->free_slots.push_back(id.index);
}

bool NavAgents::valid(AgentId id) const { return impl_->find(id) != nullptr; }

bool NavAgents::is_on_mesh(AgentId id) const {
    const AgentRec* a = impl_->find(id);
    return a && a->on_mesh;
}

bool NavAgents::set_destination(AgentId id, Vec3 destination) {
    AgentRec* a = impl_->find(id);
    return a && impl_->plan(*a, destination);
}

Vec3 NavAgents::destination(AgentId id) const {
    const AgentRec* a = impl_->find(id);
    return a && a->has_path ? a->destination : Vec3{};
}

bool NavAgents::has_path(AgentId id) const {
    const AgentRec* a = impl_->find(id);
    return a && a->has_path;
}

void NavAgents::reset_path(AgentId id) {
    AgentRec* a = impl_->find(id);
    if (!a) return;
    a->has_path = false;
    a->remaining = 0;
    a->velocity = {};
    // Shrinks the corridor to the polygon underfoot, which the next plan() needs as its start.
    if (a->on_mesh) a->corridor->reset(a->corridor->getFirstPoly(), a->corridor->getPos());
}

float NavAgents::remaining_distance(AgentId id) const {
    const AgentRec* a = impl_->find(id);
    return a && a->has_path ? a->remaining : 0.0f;
}

void NavAgents::set_stopped(AgentId id, bool stopped) {
    AgentRec* a = impl_->find(id);
    if (!a) return;
    a->stopped = stopped;
    if (stopped) a->velocity = {};
}

bool NavAgents::is_stopped(AgentId id) const {
    const AgentRec* a = impl_->find(id);
    return a && a->stopped;
}

// Fails without changing anything when no mesh is near. A failed replan still returns true, but
// the path is dropped.
bool NavAgents::warp(AgentId id, Vec3 position) {
    Impl& w = *impl_;
    AgentRec* a = w.find(id);
    if (!a) return false;
    float on[3];
    dtPolyRef ref = w.nearest(position, on);
    if (!ref) return false;
    a->corridor->reset(ref, on);
    a->position = to_vec(on);
    a->velocity = {};
    a->on_mesh = true;
    if (a->has_path) {
        // Cleared first so that plan() skips its shortcuts: the reset corridor's target is now the
        // agent's own position, not the old destination.
        a->has_path = false;
        if (!w.plan(*a, a->destination)) a->remaining = 0;
    }
    return true;
}

Vec3 NavAgents::position(AgentId id) const {
    const AgentRec* a = impl_->find(id);
    return a ? a->position : Vec3{};
}

Vec3 NavAgents::velocity(AgentId id) const {
    const AgentRec* a = impl_->find(id);
    return a ? a->velocity : Vec3{};
}

float NavAgents::yaw(AgentId id) const {
    const AgentRec* a = impl_->find(id);
    return a ? a->yaw : 0.0f;
}

// The reference points into the agent list and holds only until add() grows it.
const AgentParams& NavAgents::params(AgentId id) const {
    const AgentRec* a = impl_->find(id);
    return a ? a->params : kNoParams;
}

// Stores the values as given, unlike set_speed(), so the caller must keep to the limits in
// AgentParams.
void NavAgents::set_params(AgentId id, const AgentParams& params) {
    if (AgentRec* a = impl_->find(id)) a->params = params;
}

void NavAgents::set_speed(AgentId id, float speed) {
    if (AgentRec* a = impl_->find(id)) a->params.speed = std::max(0.0f, speed);
}

void NavAgents::update(float dt) {
    // Written this way to turn away NaN too; move() divides by dt.
    if (!(dt > 0)) return;
    for (AgentRec& a : impl_->agents) {
        // A removed agent's slot has no corridor, so it must be skipped.
        if (a.alive) impl_->move(a, dt);
    }
}

}  // namespace qs::nav
