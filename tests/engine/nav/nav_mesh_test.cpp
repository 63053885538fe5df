// Building navigation meshes from boxes and querying them.

#include <gtest/gtest.h>

#include "engine/nav/nav_mesh.h"
#include "tests/engine/nav/nav_test_util.h"

namespace qs::nav {
namespace {

TEST(NavMesh, FloorBoxBuildsAWalkableMesh) {
    NavMesh mesh;
    ASSERT_TRUE(mesh.build(test::open_floor())) << mesh.error();
    EXPECT_GT(mesh.polygon_count(), 0);
    // The query filter finds polygons only when their walkable flag was set.
    std::optional<Vec3> p = mesh.nearest_point({1, 0.5f, 1});
    ASSERT_TRUE(p);
    EXPECT_NEAR(p->x, 1, 1e-4f);
    EXPECT_NEAR(p->y, 0, 0.11f);
    EXPECT_NEAR(p->z, 1, 1e-4f);
}

TEST(NavMesh, EmptyInputFailsWithAReason) {
    NavMesh mesh;
    EXPECT_FALSE(mesh.build(NavMeshInput{}));
    EXPECT_TRUE(mesh.empty());
    EXPECT_FALSE(mesh.error().empty());
    EXPECT_FALSE(mesh.nearest_point({0, 0, 0}));
}

// Sizes a data file can reach: a floor a hundred kilometres across is voxelised coarser
// rather than into a heightfield of gigabytes, and geometry past a float's range is
// refused with a reason instead of overflowing the grid's size.
TEST(NavMesh, VastGeometryIsVoxelisedCoarserAndInfiniteGeometryRefused) {
    NavMeshInput vast;
    vast.add_box({0, -0.5f, 0}, {100000, 1, 100000}, Surface::walkable);
    NavMesh mesh;
    ASSERT_TRUE(mesh.build(vast)) << mesh.error();
    EXPECT_TRUE(mesh.nearest_point({1000, 0, 1000}));

    NavMeshInput beyond = test::open_floor();
    beyond.add_box({3e38f, 0, 0}, {1, 1, 1}, Surface::walkable);
    beyond.add_box({-3e38f, 0, 0}, {1, 1, 1}, Surface::walkable);
    EXPECT_FALSE(mesh.build(beyond));
    EXPECT_TRUE(mesh.empty());
    EXPECT_FALSE(mesh.error().empty());
}

TEST(NavMesh, WallTopsAndTheFloorUnderWallsAreNotWalkable) {
    NavMesh mesh = test::build(test::floor_with_wall());
    ASSERT_FALSE(mesh.empty());
    // Right above the wall's middle, the nearest mesh point is beside the wall, kept an
    // agent radius away, never on its top.
    std::optional<Vec3> p = mesh.nearest_point({0, 2, 0}, {1, 3, 1});
    ASSERT_TRUE(p);
    EXPECT_LT(p->y, 0.2f);
    EXPECT_GE(std::abs(p->z), 0.2f + 0.3f - 0.1f);
}

struct CorridorCase {
    const char* name;
    float width;
    bool passable;
};

class Corridors : public testing::TestWithParam<CorridorCase> {};

TEST_P(Corridors, AgentsFitThroughOneMetreCorridors) {
    const CorridorCase& c = GetParam();
    // Two rooms, z < -1 and z > 1, joined by a corridor along z centred on x = 0.
    NavMeshInput input = test::open_floor();
    input.add_box({0, 1, 0}, {20, 2, 2}, Surface::obstacle);
    NavMeshInput level;
    level.add_box({0, -0.5f, 0}, {20, 1, 20}, Surface::walkable);
    const float half = c.width / 2;
    level.add_box({-5 - half, 1, 0}, {10, 2, 2}, Surface::obstacle);
    level.add_box({5 + half, 1, 0}, {10, 2, 2}, Surface::obstacle);
    NavMesh mesh = test::build(level);
    ASSERT_FALSE(mesh.empty()) << mesh.error();
    std::vector<Vec3> corners;
    ASSERT_TRUE(mesh.find_path({0, 0, -5}, {0, 0, 5}, corners));
    ASSERT_FALSE(corners.empty());
    const Vec3 end = corners.back();
    const bool reached = std::abs(end.x) < 0.01f && std::abs(end.z - 5) < 0.01f;
    EXPECT_EQ(reached, c.passable);
}

INSTANTIATE_TEST_SUITE_P(Widths, Corridors,
                         testing::Values(CorridorCase{"one_metre", 1.0f, true}, CorridorCase{"two_metres", 2.0f, true},
                                         CorridorCase{"too_narrow", 0.4f, false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace qs::nav
