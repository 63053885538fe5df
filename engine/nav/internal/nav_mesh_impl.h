#pragma once
// The mesh's Detour objects. Only navigation sources include this.

#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <string>

#include "engine/nav/nav_mesh.h"

namespace qs::nav {

struct NavMesh::Impl {
    ~Impl() { clear(); }
    void clear() {
        dtFreeNavMeshQuery(query);
        dtFreeNavMesh(mesh);
        query = nullptr;
        mesh = nullptr;
        polygons = 0;
    }

    dtNavMesh* mesh = nullptr;
    dtNavMeshQuery* query = nullptr;  ///< For the mesh's own one-off queries.
    dtQueryFilter filter;
    NavBuildParams params;
    std::string error;
    int polygons = 0;
};

/// Nodes a query may visit; enough for the largest level with room to spare.
inline constexpr int kQueryNodes = 4096;

}  // namespace qs::nav
