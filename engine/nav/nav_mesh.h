#pragma once
// A navigation mesh built once per level with Recast and queried through Detour.
// Every polygon built walkable carries kWalkableFlag; queries accept only those.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/nav/nav_build_params.h"
#include "engine/nav/nav_mesh_input.h"
#include "engine/nav/nav_types.h"

class dtNavMesh;

namespace qs::nav {

inline constexpr std::uint16_t kWalkableFlag = 0x01;

class NavMesh {
public:
    NavMesh();
    ~NavMesh();
    NavMesh(NavMesh&&) noexcept;
    NavMesh& operator=(NavMesh&&) noexcept;

    /// Replaces any mesh built before. On failure the mesh is empty and error() says why.
    bool build(const NavMeshInput& input, const NavBuildParams& params = {});
    bool empty() const;
    const std::string& error() const;
    int polygon_count() const;
    const NavBuildParams& params() const;

    /// The point of the mesh nearest to `point` within the box of `half_extents` around it.
    std::optional<Vec3> nearest_point(Vec3 point, Vec3 half_extents = {1, 2, 1}) const;
    /// The straightened path's corners from `from` to `to`, both ends included; false
    /// when either end is off the mesh. A partial path ends where the mesh stops.
    bool find_path(Vec3 from, Vec3 to, std::vector<Vec3>& corners) const;

    /// For benchmarks and debugging tools only; game code never touches Detour.
    dtNavMesh* detour_mesh() const;

    struct Impl;
    Impl& impl() const { return *impl_; }

private:
    std::unique_ptr<Impl> impl_;
};

}  // namespace qs::nav
