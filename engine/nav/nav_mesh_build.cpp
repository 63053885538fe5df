// Building the navigation mesh: Recast voxelises the input, Detour takes the polygons.

#include <DetourNavMeshBuilder.h>
#include <Recast.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/nav/internal/nav_mesh_impl.h"
#include "engine/nav/nav_mesh.h"

namespace qs::nav {

namespace {

// Recast's intermediate products, freed however the build ends.
struct RecastScratch {
    rcHeightfield* solid = rcAllocHeightfield();
    rcCompactHeightfield* compact = rcAllocCompactHeightfield();
    rcContourSet* contours = rcAllocContourSet();
    rcPolyMesh* poly = rcAllocPolyMesh();
    rcPolyMeshDetail* detail = rcAllocPolyMeshDetail();
    ~RecastScratch() {
        rcFreeHeightField(solid);
        rcFreeCompactHeightfield(compact);
        rcFreeContourSet(contours);
        rcFreePolyMesh(poly);
        rcFreePolyMeshDetail(detail);
    }
};

// The voxel grid's longest side: a larger level is voxelised coarser instead of into a
// heightfield of gigabytes. At 0.1 m voxels it spans 51 cells of 2 m; the widest plan
// (100 cells of 10 m) then builds in about a second in 90 MB, at voxels of 1 m.
constexpr float kMostVoxelsPerSide = 1024;
// Voxels below this would make the counts below overflow an int.
constexpr float kLeastVoxel = 0.01f;  ///< [Unit: m]

// A count of voxels, kept within what Recast's spans can store (and an int can hold).
int voxels(float count) { return static_cast<int>(std::clamp(count, 0.0f, 65535.0f)); }

bool fail(NavMesh::Impl& impl, const char* why) {
    impl.clear();
    impl.error = why;
    return false;
}

}  // namespace

bool NavMesh::build(const NavMeshInput& input, const NavBuildParams& p) {
    Impl& impl = *impl_;
    impl.clear();
    impl.error.clear();
    impl.params = p;
    if (input.triangle_count() == 0) return fail(impl, "no geometry");
    if (!(p.cell_size > 0) || !(p.cell_height > 0)) return fail(impl, "cell size and height must be positive");

    const float* verts = input.vertices().data();
    const int nverts = static_cast<int>(input.vertices().size() / 3);
    const int* tris = input.triangles().data();
    const int ntris = input.triangle_count();

    rcConfig cfg{};
    rcCalcBounds(verts, nverts, cfg.bmin, cfg.bmax);
    for (int i = 0; i < 3; ++i)
        if (!std::isfinite(cfg.bmin[i]) || !std::isfinite(cfg.bmax[i]) || !std::isfinite(cfg.bmax[i] - cfg.bmin[i]))
            return fail(impl, "geometry beyond the range of a float");
    const float extent = std::max(cfg.bmax[0] - cfg.bmin[0], cfg.bmax[2] - cfg.bmin[2]);
    cfg.cs = std::max({p.cell_size, kLeastVoxel, extent / kMostVoxelsPerSide});
    cfg.ch = std::max(p.cell_height, kLeastVoxel);
    cfg.walkableSlopeAngle = std::clamp(p.agent_max_slope, 0.0f, 90.0f);
    cfg.walkableHeight = voxels(std::ceil(p.agent_height / cfg.ch));
    cfg.walkableClimb = voxels(std::floor(p.agent_max_climb / cfg.ch));
    cfg.walkableRadius = voxels(std::ceil(p.agent_radius / cfg.cs));
    cfg.maxEdgeLen = voxels(std::floor(p.edge_max_length / cfg.cs));
    cfg.maxSimplificationError = p.edge_max_error;
    cfg.minRegionArea = static_cast<int>(p.region_min_size * p.region_min_size);
    cfg.mergeRegionArea = static_cast<int>(p.region_merge_size * p.region_merge_size);
    cfg.maxVertsPerPoly = DT_VERTS_PER_POLYGON;
    cfg.detailSampleDist = p.detail_sample_distance < 0.9f ? 0 : cfg.cs * p.detail_sample_distance;
    cfg.detailSampleMaxError = cfg.ch * p.detail_max_error;
    rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);

    rcContext ctx(false);
    RecastScratch s;
    if (!rcCreateHeightfield(&ctx, *s.solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch)) {
        return fail(impl, "heightfield too large");
    }
    std::vector<unsigned char> areas(ntris, RC_NULL_AREA);
    rcMarkWalkableTriangles(&ctx, cfg.walkableSlopeAngle, verts, nverts, tris, ntris, areas.data());
    for (int i = 0; i < ntris; ++i) {
        // Obstacles still rasterise, as solid spans that take away the floor under and
        // beside them, but nothing on them is ever walkable.
        if (input.surfaces()[i] == Surface::obstacle) areas[i] = RC_NULL_AREA;
    }
    if (!rcRasterizeTriangles(&ctx, verts, nverts, tris, areas.data(), ntris, *s.solid, cfg.walkableClimb)) {
        return fail(impl, "rasterisation failed");
    }
    rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *s.solid);
    rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *s.solid);
    rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *s.solid);

    if (!rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *s.solid, *s.compact) ||
        !rcErodeWalkableArea(&ctx, cfg.walkableRadius, *s.compact) || !rcBuildDistanceField(&ctx, *s.compact) ||
        !rcBuildRegions(&ctx, *s.compact, 0, cfg.minRegionArea, cfg.mergeRegionArea)) {
        return fail(impl, "region building failed");
    }
    if (!rcBuildContours(&ctx, *s.compact, cfg.maxSimplificationError, cfg.maxEdgeLen, *s.contours) ||
        !rcBuildPolyMesh(&ctx, *s.contours, cfg.maxVertsPerPoly, *s.poly) ||
        !rcBuildPolyMeshDetail(&ctx, *s.poly, *s.compact, cfg.detailSampleDist, cfg.detailSampleMaxError, *s.detail)) {
        return fail(impl, "polygon building failed");
    }
    if (s.poly->npolys == 0) return fail(impl, "nothing walkable");

    // rcBuildPolyMesh leaves every flag 0, and a default filter rejects flag 0.
    for (int i = 0; i < s.poly->npolys; ++i) {
        s.poly->flags[i] = s.poly->areas[i] == RC_WALKABLE_AREA ? kWalkableFlag : 0;
    }

    dtNavMeshCreateParams create{};
    create.verts = s.poly->verts;
    create.vertCount = s.poly->nverts;
    create.polys = s.poly->polys;
    create.polyAreas = s.poly->areas;
    create.polyFlags = s.poly->flags;
    create.polyCount = s.poly->npolys;
    create.nvp = s.poly->nvp;
    create.detailMeshes = s.detail->meshes;
    create.detailVerts = s.detail->verts;
    create.detailVertsCount = s.detail->nverts;
    create.detailTris = s.detail->tris;
    create.detailTriCount = s.detail->ntris;
    create.walkableHeight = p.agent_height;
    create.walkableRadius = p.agent_radius;
    create.walkableClimb = p.agent_max_climb;
    rcVcopy(create.bmin, s.poly->bmin);
    rcVcopy(create.bmax, s.poly->bmax);
    create.cs = cfg.cs;
    create.ch = cfg.ch;
    create.buildBvTree = true;

    unsigned char* data = nullptr;
    int size = 0;
    if (!dtCreateNavMeshData(&create, &data, &size)) return fail(impl, "too many vertices for one tile");
    impl.mesh.reset(dtAllocNavMesh());
    if (!impl.mesh || dtStatusFailed(impl.mesh->init(data, size, DT_TILE_FREE_DATA))) {
        dtFree(data);
        return fail(impl, "detour refused the mesh");
    }
    impl.query.reset(dtAllocNavMeshQuery());
    if (!impl.query || dtStatusFailed(impl.query->init(impl.mesh.get(), kQueryNodes))) {
        return fail(impl, "detour query failed");
    }
    impl.filter.setIncludeFlags(kWalkableFlag);
    impl.filter.setExcludeFlags(0);
    impl.polygons = s.poly->npolys;
    return true;
}

}  // namespace qs::nav
