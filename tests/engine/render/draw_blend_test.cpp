/*
 * Checks how an earlier and a later frame are mixed into the draw list that gets shown. Each frame
 * is filled with meshes grouped under a drawer's key, and both frames are finished before blend()
 * reads them; the mixed meshes go to an output list and the mixed camera is returned. Drawers are
 * matched by key, not by their place in the list. Small movements are interpolated, while big
 * jumps, changed mesh counts and unknown keys show the later frame as it stands.
 */
#include <gtest/gtest.h>

#include "engine/render/draw_blend.h"

namespace qs::render {
namespace {

// One drawer's meshes at these places (and turns about the vertical), under key.
void add(DrawFrame& f, std::uint64_t key, std::initializer_list<vec3> places, float yaw = 0) {
    // The range is half open: its begin is read before the meshes go in and its end after, so it
    // stays right when the frame already holds other drawers' meshes.
    DrawRange r;
    r.key = key;
    r.mesh_begin = static_cast<std::uint32_t>(f.list.meshes().size());
    for (vec3 p : places) f.list.add_mesh(MeshShape::box, p, quat::yaw(yaw), {1, 1, 1}, Material{});
    r.mesh_end = static_cast<std::uint32_t>(f.list.meshes().size());
    f.ranges.push_back(r);
}

vec3 place(const DrawList& l, std::size_t i) {
    // The translation sits in the fourth column, since at() takes the row first.
    const mat4& m = l.meshes()[i].model;
    return {m.at(0, 3), m.at(1, 3), m.at(2, 3)};
}

// Each case: the drawer in the earlier frame and the later, and where its mesh shows a
// quarter of the way between them.
TEST(DrawBlend, MovesWhatMovedLittleAndShowsJumpsAsTheyLand) {
    // At a quarter of the way the step of 0.4 shows at 0.1. The respawn moves 5 and the flip turns
    // 180 degrees, so both show the later x in full.
    struct Case {
        const char* what;
        std::uint64_t before_key;
        vec3 before;
        float before_yaw;
        vec3 after;
        float after_yaw;
        vec3 shown;
    } cases[] = {
        {"a step", 7, {0, 0, 0}, 0, {0.4f, 0, 0}, 0, {0.1f, 0, 0}},
        {"a turn", 7, {1, 0, 0}, 0, {1, 0, 0}, 6, {1, 0, 0}},
        {"a respawn", 7, {0, 0, 0}, 0, {5, 0, 0}, 0, {5, 0, 0}},
        {"a flip", 7, {0, 0, 0}, 0, {0.4f, 0, 0}, 180, {0.4f, 0, 0}},
        {"a new drawer", 8, {0, 0, 0}, 0, {0.4f, 0, 0}, 0, {0.4f, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DrawFrame before, after;
        add(before, c.before_key, {c.before}, c.before_yaw);
        add(after, 7, {c.after}, c.after_yaw);
        before.finish();
        after.finish();
        DrawList out;
        blend(before, after, 0.25f, out);
        ASSERT_EQ(out.meshes().size(), 1u);
        EXPECT_NEAR(place(out, 0).x, c.shown.x, 1e-5f);
        // A small turn keeps the box its size.
        const mat4& m = out.meshes()[0].model;
        // Mixing the two matrices element by element at 6 degrees would shorten this axis by about
        // 0.001, which the tolerance allows.
        EXPECT_NEAR(length(vec3{m.at(0, 0), m.at(1, 0), m.at(2, 0)}), 1.0f, 2e-3f);
    }
}

TEST(DrawBlend, ADrawerWhoseCountChangedShowsAsItIsNowAndOthersStillBlend) {
    DrawFrame before, after;
    add(before, 3, {{0, 0, 0}});
    add(before, 9, {{0, 0, 0}, {1, 0, 0}});
    add(after, 9, {{0, 0, 1}, {1, 0, 1}, {2, 0, 1}});
    add(after, 3, {{1, 0, 0}});
    before.finish();
    after.finish();
    DrawList out;
    blend(before, after, 0.5f, out);
    ASSERT_EQ(out.meshes().size(), 4u);
    // The output follows the later frame's order: entries 0 to 2 are drawer 9, whose z stays at 1
    // rather than 0.5, and entry 3 is drawer 3, halfway from 0 to 1.
    EXPECT_NEAR(place(out, 0).z, 1, 1e-6f);  // the trail that grew
    EXPECT_NEAR(place(out, 2).z, 1, 1e-6f);
    EXPECT_NEAR(place(out, 3).x, 0.5f, 1e-6f);
}

TEST(DrawBlend, TheCameraFollowsSmoothlyAndCutsOnAJump) {
    DrawFrame before, after;
    before.camera.position = {0, 20, -10};
    after.camera.position = {1, 20, -10};
    after.camera.orthographic_size = 10;
    DrawList out;
    Camera c = blend(before, after, 0.5f, out);
    EXPECT_NEAR(c.position.x, 0.5f, 1e-6f);
    // Halfway to 10 gives 9 because the earlier camera keeps its default size of 8.
    EXPECT_NEAR(c.orthographic_size, 9, 1e-6f);
    after.camera.position = {30, 20, -10};
    EXPECT_NEAR(blend(before, after, 0.5f, out).position.x, 30, 1e-6f);
    EXPECT_NEAR(blend(before, after, 1, out).orthographic_size, 10, 1e-6f);
}

}  // namespace
}  // namespace qs::render
