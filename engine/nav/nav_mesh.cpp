// Queries on a built navigation mesh.

#include "engine/nav/nav_mesh.h"

#include <DetourCommon.h>

#include "engine/nav/internal/nav_mesh_impl.h"

namespace qs::nav {

NavMesh::NavMesh() : impl_(std::make_unique<Impl>()) {}
NavMesh::~NavMesh() = default;
// A moved-from mesh has no Impl, so it may only be assigned to or destroyed.
NavMesh::NavMesh(NavMesh&&) noexcept = default;
NavMesh& NavMesh::operator=(NavMesh&&) noexcept = default;

bool NavMesh::empty() const { return impl_->mesh == nullptr; }
const std::string& NavMesh::error() const { return impl_->error; }
int NavMesh::polygon_count() const { return impl_->polygons; }
const NavBuildParams& NavMesh::params() const { return impl_->params; }
dtNavMesh* NavMesh::detour_mesh() const { return impl_->mesh.get(); }

std::optional<Vec3> NavMesh::nearest_point(Vec3 point, Vec3 half_extents) const {
    if (empty()) return std::nullopt;
    const float p[3] = {point.x, point.y, point.z};
    const float ext[3] = {half_extents.x, half_extents.y, half_extents.z};
    dtPolyRef ref = 0;
    float nearest[3];
    // A search that finds no polygon in the box still reports success, so the ref has to be tested
    // as well.
    if (dtStatusFailed(impl_->query->findNearestPoly(p, ext, &impl_->filter, &ref, nearest)) || ref == 0) {
        return std::nullopt;
    }
    return Vec3{nearest[0], nearest[1], nearest[2]};
}

// Snaps both ends to the mesh, finds the polygons between them, then pulls the path straight. The
// output is cleared first, so it is empty after a failure. Though const, this uses the mesh's
// shared query and its node pool, so two threads must not call it on one mesh at once.
bool NavMesh::find_path(Vec3 from, Vec3 to, std::vector<Vec3>& corners) const {
    corners.clear();
    if (empty()) return false;
    constexpr int kMaxPolys = 512;
    const float ext[3] = {1, 2, 1};
    const float a[3] = {from.x, from.y, from.z}, b[3] = {to.x, to.y, to.z};
    dtPolyRef start = 0, end = 0;
    float sa[3], sb[3];
    dtNavMeshQuery& q = *impl_->query;
    q.findNearestPoly(a, ext, &impl_->filter, &start, sa);
    q.findNearestPoly(b, ext, &impl_->filter, &end, sb);
    if (!start || !end) return false;
    dtPolyRef path[kMaxPolys];
    int npath = 0;
    if (dtStatusFailed(q.findPath(start, end, sa, sb, &impl_->filter, path, &npath, kMaxPolys)) || npath == 0) {
        return false;
    }
    // The path stopped short of the goal's polygon, so the end moves to the nearest point of the
    // last polygon reached. The straight path must end inside the polygons it is given.
    if (path[npath - 1] != end) q.closestPointOnPoly(path[npath - 1], sb, sb, nullptr);
    float straight[kMaxPolys * 3];
    int nstraight = 0;
    q.findStraightPath(sa, sb, path, npath, straight, nullptr, nullptr, &nstraight, kMaxPolys);
    for (int i = 0; i < nstraight; ++i) corners.push_back({straight[i * 3], straight[i * 3 + 1], straight[i * 3 + 2]});
    return nstraight > 0;
}

}  // namespace qs::nav
