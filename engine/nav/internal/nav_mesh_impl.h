#pragma once
// The mesh's Detour objects. Only navigation sources include this.

#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <memory>
#include <string>

#include "engine/nav/nav_mesh.h"

namespace qs::nav {

// Detour's objects come from its own allocator and go back to it.
struct DetourMeshFree {
    void operator()(dtNavMesh* m) const { dtFreeNavMesh(m); }
};
struct DetourQueryFree {
    void operator()(dtNavMeshQuery* q) const { dtFreeNavMeshQuery(q); }
};
using DetourMeshPtr = std::unique_ptr<dtNavMesh, DetourMeshFree>;
using DetourQueryPtr = std::unique_ptr<dtNavMeshQuery, DetourQueryFree>;

struct NavMesh::Impl {
    // A query goes before the mesh it searches.
    void clear() {
        query.reset();
        mesh.reset();
        polygons = 0;
    }

    DetourMeshPtr mesh;
    DetourQueryPtr query;  ///< For the mesh's own one-off queries; after the mesh, so destroyed first.
    dtQueryFilter filter;
    NavBuildParams params;
    std::string error;
    int polygons = 0;
};

/// Nodes a query may visit; enough for the largest level with room to spare.
inline constexpr int kQueryNodes = 4096;

}  // namespace qs::nav
