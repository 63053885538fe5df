#pragma once
// How Recast voxelises the level. The defaults suit the game's characters (0.3 m radius,
// 2 m tall) in corridors 1 m wide: a 0.1 m cell leaves a 0.4 m lane after erosion.

namespace qs::nav {

struct NavBuildParams {
    float cell_size = 0.1f;              ///< Horizontal voxel size. [Unit: m] [Limit: > 0]
    float cell_height = 0.1f;            ///< Vertical voxel size. [Unit: m] [Limit: > 0]
    float agent_radius = 0.3f;           ///< The mesh keeps this far from walls. [Unit: m] [Limit: >= 0]
    float agent_height = 2.0f;           ///< Clearance needed overhead. [Unit: m] [Limit: > 0]
    float agent_max_climb = 0.3f;        ///< Highest step walked up. [Unit: m] [Limit: >= 0]
    float agent_max_slope = 45.0f;       ///< Steepest walkable slope. [Unit: degrees] [Limit: 0..90]
    float region_min_size = 8.0f;        ///< Islands smaller than this square are dropped. [Unit: cells]
    float region_merge_size = 20.0f;     ///< Regions smaller than this square are merged. [Unit: cells]
    float edge_max_length = 12.0f;       ///< Longest polygon edge along a border. [Unit: m]
    float edge_max_error = 1.3f;         ///< Border simplification error. [Unit: cells]
    float detail_sample_distance = 6.0f; ///< Height sampling step. [Unit: cells]
    float detail_max_error = 1.0f;       ///< Height error allowed. [Unit: cell heights]
};

}  // namespace qs::nav
