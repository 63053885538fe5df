#pragma once
// Figures and marks drawn offscreen on a plain floor, for tests that read their colours.

#include <cstdlib>

#include "engine/core/world.h"
#include "engine/gfx/gfx.h"
#include "tests/engine/render/gl_fixture.h"

namespace qs::render::test {

class GlVisuals : public GlTest {
protected:
    static void SetUpTestSuite() { start(false); }
    static void TearDownTestSuite() { stop(); }

    Image render(World& world, const Camera& camera) {
        DrawList list;
        DrawSystem::of(world).fill(list);
        list.add_mesh(MeshShape::plane, vec3{0, 0, 0}, quat{}, vec3{30, 1, 30}, Material{{0.55f, 0.6f, 0.55f, 1}});
        renderer_->begin_frame(1.0f / 60);
        renderer_->draw(list, camera, Lighting{});
        renderer_->end_frame();
        return renderer_->read_pixels();
    }
};

// How far apart two colours are: the sum of their channels' differences.
inline int distance(Rgb a, Rgb b) { return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b); }

}  // namespace qs::render::test
