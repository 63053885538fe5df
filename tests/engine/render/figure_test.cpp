/*
 * Checks the meshes that make up a standing figure. figure_parts() turns position, rotation,
 * height and radius into model matrices for body, head and visor, and append_figure() adds the
 * matching meshes to a draw list in that fixed order, which the tests index by. The position is
 * the point between the feet, not the figure's middle.
 */
#include <gtest/gtest.h>

#include "engine/render/figure.h"

namespace qs::render {
namespace {

// The fourth column is where the part's local origin lands.
vec3 origin_of(const mat4& m) { return {m.at(0, 3), m.at(1, 3), m.at(2, 3)}; }

TEST(Figure, AppendsBodyHeadAndVisor) {
    DrawList list;
    FigureDesc f;
    f.body = {1, 0, 0, 1};
    f.head = {0, 1, 0, 1};
    f.marker = {0, 0, 1, 1};
    append_figure(list, f);
    ASSERT_EQ(list.meshes().size(), static_cast<std::size_t>(figure_draw_count));
    EXPECT_EQ(list.meshes()[0].shape, MeshShape::capsule);
    EXPECT_EQ(list.meshes()[0].material.tint, f.body);
    EXPECT_EQ(list.meshes()[1].shape, MeshShape::sphere);
    EXPECT_EQ(list.meshes()[1].material.tint, f.head);
    EXPECT_EQ(list.meshes()[2].shape, MeshShape::box);
    EXPECT_EQ(list.meshes()[2].material.tint, f.marker);
    EXPECT_TRUE(list.meshes()[0].material.cast_shadows);
    EXPECT_FALSE(list.meshes()[2].material.cast_shadows) << "a visor's shadow would only be noise";
}

TEST(Figure, VisorLeadsTheHeadWhereverItFaces) {
    const float yaws[] = {0, 45, 90, 180, 270, -30};
    for (float yaw : yaws) {
        FigureDesc f;
        f.position = {3, 0, -2};
        f.rotation = quat::yaw(yaw);
        FigureParts p = figure_parts(f);
        vec3 facing = f.rotation * vec3{0, 0, 1};
        vec3 ahead = origin_of(p.visor) - origin_of(p.head);
        EXPECT_GT(dot(ahead, facing), f.radius * 0.5f) << yaw;
        // Taking away the part along the facing direction and the vertical part leaves the
        // sideways offset, which must be zero. This works because a pure yaw keeps the facing
        // direction level.
        EXPECT_NEAR(length(ahead - facing * dot(ahead, facing) - vec3{0, ahead.y, 0}), 0, 1e-4f) << yaw << ": straight ahead";
        EXPECT_GT(origin_of(p.head).y, origin_of(p.body).y) << yaw;
    }
}

TEST(Figure, StandsOnItsFeetAtItsHeight) {
    struct Case {
        float height, radius;
    };
    const Case cases[] = {{1.8f, 0.3f}, {1.2f, 0.25f}, {2.4f, 0.5f}};
    for (const Case& c : cases) {
        FigureDesc f;
        f.position = {1, 0.5f, 1};
        f.height = c.height;
        f.radius = c.radius;
        FigureParts p = figure_parts(f);
        // Unit capsule is 2 tall, unit sphere 1 across: the scale carries the sizes.
        float body_bottom = p.body.transform_point({0, -1, 0}).y;
        float head_top = p.head.transform_point({0, 0.5f, 0}).y;
        EXPECT_NEAR(body_bottom, f.position.y, 1e-4f) << c.height;
        // The total height may miss by 5 percent, so a figure of 1.8 can be off by 0.09, while the
        // feet must meet the position almost exactly.
        EXPECT_NEAR(head_top - f.position.y, c.height, c.height * 0.05f) << c.height;
        // The unit capsule's radius is 0.5, so the sideways scale has to be twice the wanted
        // radius: 0.6 for 0.3. transform_vector leaves the translation out, so the length is the
        // radius alone.
        EXPECT_NEAR(length(p.body.transform_vector({0.5f, 0, 0})), c.radius, 1e-4f) << c.height;
    }
}

}  // namespace
}  // namespace qs::render
