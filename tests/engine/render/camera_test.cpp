#include <gtest/gtest.h>

#include "engine/render/camera.h"

namespace qs::render {
namespace {

constexpr int W = 1280, H = 720;

TEST(Camera, TargetProjectsToTheCentre) {
    const vec3 eyes[] = {{0, 20, -12}, {3, 30, 0.01f}, {-8, 15, 10}};
    for (vec3 eye : eyes) {
        vec3 target{1, 0, 2};
        Camera c = Camera::look_at(eye, target, 8, 16.0f / 9);
        vec3 p = world_to_pixel(c, target, W, H);
        EXPECT_NEAR(p.x, W / 2.0f, 0.01f);
        EXPECT_NEAR(p.y, H / 2.0f, 0.01f);
        EXPECT_GT(p.z, 0);
        EXPECT_LT(p.z, 1);
    }
}

TEST(Camera, WorldAxesLandWhereAPlayerExpects) {
    // Behind and above, looking ahead (+Z) and down: +X is right, +Z is up the screen.
    Camera c = Camera::look_at({0, 20, -12}, {0, 0, 0}, 8, 16.0f / 9);
    vec3 centre = world_to_pixel(c, {0, 0, 0}, W, H);
    vec3 right = world_to_pixel(c, {2, 0, 0}, W, H);
    vec3 ahead = world_to_pixel(c, {0, 0, 2}, W, H);
    EXPECT_GT(right.x, centre.x + 50);
    EXPECT_NEAR(right.y, centre.y, 0.01f);
    EXPECT_LT(ahead.y, centre.y - 30);
    EXPECT_NEAR(ahead.x, centre.x, 0.01f);
}

TEST(Camera, OrthographicSizeIsHalfTheVisibleHeight) {
    Camera c = Camera::look_at({0, 30, 0}, {0, 0, 0}, 5, 2);
    vec3 up = c.up();
    vec3 top = world_to_pixel(c, up * 5.0f, 1000, 500);
    vec3 right = world_to_pixel(c, c.right() * 10.0f, 1000, 500);
    EXPECT_NEAR(top.y, 0, 0.01f);
    EXPECT_NEAR(right.x, 1000, 0.01f);
}

TEST(Camera, NearerIsShallower) {
    Camera c = Camera::look_at({0, 20, -12}, {0, 0, 0}, 8, 16.0f / 9);
    vec3 low = world_to_pixel(c, {0, 0, 0}, W, H);
    vec3 high = world_to_pixel(c, {0, 3, 0}, W, H);
    EXPECT_LT(high.z, low.z);
}

// The renderer winds front faces clockwise because of this; if the view stopped being a
// reflection every mesh would turn inside out.
TEST(Camera, ViewIsAReflection) {
    mat4 v = Camera::look_at({1, 20, -12}, {0, 0, 0}, 8, 1).view();
    vec3 a{v.at(0, 0), v.at(1, 0), v.at(2, 0)}, b{v.at(0, 1), v.at(1, 1), v.at(2, 1)}, c{v.at(0, 2), v.at(1, 2), v.at(2, 2)};
    EXPECT_NEAR(dot(a, cross(b, c)), -1, 1e-4f);
}

}  // namespace
}  // namespace qs::render
