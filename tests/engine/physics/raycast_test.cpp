// Ray casts: masks, triggers, nearest hit.

#include <gtest/gtest.h>

#include <limits>
#include <optional>

#include "engine/physics/physics_world.h"
#include "tests/engine/physics/physics_test_util.h"

namespace qs::physics {
namespace {

// Along +z from the origin: a hidden box (ignore-ray-cast layer) at 1, a trigger at 2,
// a solid box at 5 and one on layer 3 at 10. Every box is 1 m deep, so a face sits at z - 0.5.
class RaycastScene : public testing::Test {
protected:
    // The user numbers are ten times the z of each box, so a failed case shows at once which box
    // was hit.
    void SetUp() override {
        add({0, 0, 1}, 10, kIgnoreRaycastLayer, false);
        add({0, 0, 2}, 20, kDefaultLayer, true);
        add({0, 0, 5}, 50, kDefaultLayer, false);
        add({0, 0, 10}, 100, 3, false);
    }
    void add(Vec3 at, std::uint64_t user, int layer, bool trigger) {
        ColliderDef def = test::box_at(at, {1, 1, 1}, user, trigger);
        def.layer = layer;
        world.create_collider(def);
    }
    // GoogleTest makes a new fixture for each case, so each one casts into its own fresh scene.
    PhysicsWorld world{test::no_gravity()};
};

// One ray and its outcome. With no hit_user the ray must miss, and hit_distance is not looked at.
struct RayCase {
    const char* name;
    std::uint32_t mask;
    bool triggers;
    float max_distance;
    Vec3 direction;
    std::optional<std::uint64_t> hit_user;
    float hit_distance;
};

// Joins the shared scene with the case parameter; the scene class is already a testing::Test, so
// only the parameter interface is added.
class RaycastCases : public RaycastScene, public testing::WithParamInterface<RayCase> {};

constexpr float kInf = std::numeric_limits<float>::infinity();

// Whether there is a hit at all is settled first, so the checks below can read both optionals.
// Rays that hit run along +z from the origin, which is why the point's z equals the distance and
// the normal of the face struck points to -z. The boxes were made without a body, so the hit names
// none.
TEST_P(RaycastCases, ReportsTheNearestAcceptedCollider) {
    const RayCase& c = GetParam();
    Ray ray;
    ray.origin = {0, 0, 0};
    ray.direction = c.direction;
    ray.layer_mask = c.mask;
    ray.hit_triggers = c.triggers;
    ray.max_distance = c.max_distance;
    std::optional<RayHit> hit = world.raycast(ray);
    ASSERT_EQ(hit.has_value(), c.hit_user.has_value());
    if (!hit) return;
    EXPECT_EQ(hit->user, *c.hit_user);
    EXPECT_EQ(world.user(hit->collider), *c.hit_user);
    EXPECT_NEAR(hit->distance, c.hit_distance, 1e-3f);
    EXPECT_NEAR(hit->point.z, c.hit_distance, 1e-3f);
    EXPECT_NEAR(hit->normal.z, -1.0f, 1e-4f);
    EXPECT_FALSE(hit->body);
}

// Each distance is the box's z minus 0.5: 2 gives 1.5, 5 gives 4.5, 10 gives 9.5. A length of 4
// ends short of the face at 4.5, while 4.6 reaches it. The direction of length 7 must still report
// 9.5 m, so distances are in metres and not in multiples of the direction vector.
INSTANTIATE_TEST_SUITE_P(
    Cases, RaycastCases,
    testing::Values(
        RayCase{"default_mask_skips_hidden_layer", kDefaultRaycastMask, true, kInf, {0, 0, 1}, 20, 1.5f},
        RayCase{"without_triggers", kDefaultRaycastMask, false, kInf, {0, 0, 1}, 50, 4.5f},
        RayCase{"all_layers", kAllLayers, true, kInf, {0, 0, 1}, 10, 0.5f},
        RayCase{"only_layer_3", layer_bit(3), true, kInf, {0, 0, 1}, 100, 9.5f},
        RayCase{"unnormalised_direction", layer_bit(3), true, kInf, {0, 0, 7}, 100, 9.5f},
        RayCase{"too_short", kDefaultRaycastMask, false, 4.0f, {0, 0, 1}, std::nullopt, 0},
        RayCase{"just_long_enough", kDefaultRaycastMask, false, 4.6f, {0, 0, 1}, 50, 4.5f},
        RayCase{"empty_mask", 0u, true, kInf, {0, 0, 1}, std::nullopt, 0},
        RayCase{"backwards", kAllLayers, true, kInf, {0, 0, -1}, std::nullopt, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// The child lies at (3,0,5) in the world, the body's place plus its own offset, so its near face
// is 4.5 m from the ray's origin. The hit must name the child itself and also the body that
// carries it.
TEST(Raycast, HitsTheChildColliderOfABodyAndNamesIt) {
    PhysicsWorld world(test::no_gravity());
    BodyId body = world.create_body(test::body_at({0, 0, 5}));
    world.create_collider(test::sphere(0.5f, 1), body);
    ColliderDef child;
    child.shape = Shape::box({}, {1, 1, 1});
    child.pose.position = {3, 0, 0};
    child.user = 2;
    ColliderId child_id = world.create_collider(child, body);

    Ray ray;
    ray.origin = {3, 0, 0};
    std::optional<RayHit> hit = world.raycast(ray);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider, child_id);
    EXPECT_EQ(hit->body, body);
    EXPECT_NEAR(hit->distance, 4.5f, 1e-3f);

    // The child on the hidden layer is skipped even though its body's sphere is not.
    world.set_layer(child_id, kIgnoreRaycastLayer);
    // No step runs after the layer change, so the ray cast must use the new layer at once. The
    // filter goes by collider and not by body: the second ray still finds the sphere at 5 - 0.5 =
    // 4.5 m.
    EXPECT_FALSE(world.raycast(ray));
    ray.origin = {0, 0, 0};
    hit = world.raycast(ray);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->user, 1u);
    EXPECT_NEAR(hit->distance, 4.5f, 1e-3f);
}

// Switching a collider off or on must count for the very next ray, without a step. While the near
// box is off, the one behind it is hit.
TEST(Raycast, DisabledCollidersAreNotHit) {
    PhysicsWorld world(test::no_gravity());
    ColliderId near = world.create_collider(test::box_at({0, 0, 2}, {1, 1, 1}, 1));
    world.create_collider(test::box_at({0, 0, 6}, {1, 1, 1}, 2));
    Ray ray;
    world.set_enabled(near, false);
    ASSERT_TRUE(world.raycast(ray));
    EXPECT_EQ(world.raycast(ray)->user, 2u);
    world.set_enabled(near, true);
    EXPECT_EQ(world.raycast(ray)->user, 1u);
}

}  // namespace
}  // namespace qs::physics

namespace qs::physics {
namespace {

// A shape and the distance at which a ray along z must meet it.
struct ShapeCase {
    const char* name;
    Shape shape;
    float distance;  // along +z from the origin to a collider whose object sits at z = 5
};

class RaycastShapes : public testing::TestWithParam<ShapeCase> {};

// The default ray starts at the origin and runs along +z. The tolerance of 2 mm is tight enough to
// show a shape that is larger or smaller than asked for, for example by a collision margin.
TEST_P(RaycastShapes, SizesAreWorldSizesWithCapsIncluded) {
    PhysicsWorld world(test::no_gravity());
    ColliderDef def;
    def.shape = GetParam().shape;
    def.pose.position = {0, 0, 5};
    world.create_collider(def);
    std::optional<RayHit> hit = world.raycast(Ray{});
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit->distance, GetParam().distance, 2e-3f);
}

// The distance is 5 minus the shape's reach towards the ray: a box 2 m deep reaches 1 m and gives
// 4, one of 0.02 m gives 4.99. Across the ray or upright, the capsule shows only its radius, so
// 4.5. The offset sphere is centred at z = 4 and is met at 3.5.
INSTANTIATE_TEST_SUITE_P(
    Cases, RaycastShapes,
    testing::Values(ShapeCase{"sphere", Shape::sphere({}, 0.5f), 4.5f},
                    ShapeCase{"box", Shape::box({}, {1, 1, 2}), 4.0f},
                    ShapeCase{"thin_box", Shape::box({}, {1, 1, 0.02f}), 4.99f},
                    // Capsule height counts the caps: 3 m along z ends 1.5 m from the centre.
                    ShapeCase{"capsule_along_ray", Shape::capsule({}, 0.5f, 3.0f, Axis::z), 3.5f},
                    ShapeCase{"capsule_across_ray", Shape::capsule({}, 0.5f, 3.0f, Axis::x), 4.5f},
                    ShapeCase{"capsule_upright", Shape::capsule({}, 0.5f, 3.0f, Axis::y), 4.5f},
                    ShapeCase{"offset_centre", Shape::sphere({0, 0, -1}, 0.5f), 3.5f}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace qs::physics
