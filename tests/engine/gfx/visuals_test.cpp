/*
 * Checks what trails, head marks and lines put into a draw list, without reading pixels. Each test
 * sets up a component, runs frames so that it can age or scroll, then collects the list and looks
 * at its beams, texts and particles. Where drawing order matters, the list is also built into a
 * frame packet and its batches are compared.
 */
#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/gfx/gfx.h"
#include "engine/render/frame_packet.h"

namespace qs {
namespace {

// Filling a list runs no frame, so a test can change a setting and collect again at the same
// moment in time.
render::DrawList drawn(World& world) {
    render::DrawList list;
    DrawSystem::of(world).fill(list);
    return list;
}

// A trail follows a moving object, fades toward its tail, and fades away where it lies
// once it stops emitting.
TEST(TrailRenderer, FadesBehindAMovingObjectAndAwayOnceSwitchedOff) {
    World world;
    GameObject& o = world.create_object("Bomb");
    auto& trail = o.add_component<TrailRenderer>();
    trail.time = 0.5f;
    trail.min_distance = 0.1f;
    // Twenty frames last a third of a second, less than the trail's 0.5 s, so no point has expired
    // yet. Each move is about min_distance long, enough to lay down a row of points.
    for (int i = 0; i < 20; ++i) {
        o.set_position({0.1f * static_cast<float>(i), 0, 0});
        world.frame(1.0 / 60);
    }
    render::DrawList list = drawn(world);
    ASSERT_GE(list.beams().size(), 10u);
    auto beams = list.beams();
    // Beams run from the tail to the object, so the front one is the oldest.
    EXPECT_LT(beams.front().tint.a, beams.back().tint.a) << "older pieces are fainter";
    EXPECT_LE(beams.front().width, beams.back().width);
    EXPECT_NEAR(beams.back().to.x, o.position().x, 1e-4f) << "the ribbon reaches the object";

    // Standing still drops no points, so nothing piles up.
    std::size_t points = trail.point_count();
    for (int i = 0; i < 3; ++i) world.frame(1.0 / 60);
    EXPECT_LE(trail.point_count(), points);

    trail.emitting = false;
    o.set_position({5, 0, 0});
    world.frame(1.0 / 60);
    // The object was at x = 1.9 when emission stopped and is now at 5. A piece joined to its new
    // place would end beyond 2.5.
    EXPECT_LT(drawn(world).beams().back().to.x, 2.5f) << "no piece jumps to where it went after switching off";
    // Forty frames are about 0.67 s, longer than the 0.5 s a point lasts.
    for (int i = 0; i < 40; ++i) world.frame(1.0 / 60);
    EXPECT_TRUE(drawn(world).beams().empty()) << "faded away after its time";
    EXPECT_EQ(trail.point_count(), 0u);

    // A long flight keeps at most max_points, dropping the oldest.
    trail.emitting = true;
    // With 100 s to live, no point expires during the 200 frames, which last about 3.3 s, so only
    // the cap can limit the count.
    trail.time = 100;
    for (int i = 0; i < 200; ++i) {
        o.set_position({0.5f * static_cast<float>(i), 0, 0});
        world.frame(1.0 / 60);
    }
    EXPECT_EQ(trail.point_count(), static_cast<std::size_t>(trail.max_points));
}

TEST(HeadMark, ShowsTheGlyphOfItsMarkOnABadgeOverTheHead) {
    struct Case {
        HeadMark::Mark mark;
        const char* glyph;
    } cases[] = {{HeadMark::Mark::none, ""}, {HeadMark::Mark::alert, "!"}, {HeadMark::Mark::question, "?"}};
    for (const Case& c : cases) {
        // A new world for each mark keeps the list down to this guard's own drawing, so the counts
        // below are exact.
        World world;
        GameObject& guard = world.create_object("Guard");
        guard.set_position({1, 0, 2});
        auto& mark = guard.add_component<HeadMark>();
        mark.show(c.mark);
        world.frame(1.0 / 60);
        render::DrawList list = drawn(world);
        EXPECT_STREQ(mark.glyph(), c.glyph);
        if (c.mark == HeadMark::Mark::none) {
            EXPECT_TRUE(list.empty());
            continue;
        }
        ASSERT_EQ(list.texts().size(), 1u);
        // The glyph goes into the list as a text and its badge as a particle, one of each.
        ASSERT_EQ(list.particles().size(), 1u);
        EXPECT_EQ(list.text_of(list.texts()[0]), c.glyph);
        EXPECT_NEAR(list.texts()[0].position.y, mark.height, 1e-4f);
        EXPECT_EQ(list.particles()[0].texture, texture_id(render::TextureKind::disc));
        // The glyph is drawn after its badge, so it shows on top.
        render::FramePacket packet;
        packet.build(list, render::Camera::look_at({10, 10, -10}, {0, 0, 0}, 8, 16.0f / 9));
        // The badge and the glyph use different textures and so form two batches; the font's must
        // be the second.
        ASSERT_EQ(packet.sprite_batches().size(), 2u);
        EXPECT_EQ(packet.sprite_batches()[1].texture, texture_id(render::TextureKind::font));
    }
}

// A line's look comes from its settings: texture, scroll, glow and a shared material.
TEST(LineRenderer, DrawsFromStartToEndWithItsTextureScrolling) {
    World world;
    GameObject& o = world.create_object("Laser");
    auto& line = o.add_component<LineRenderer>();
    line.set_points({0, 1, 0}, {4, 1, 0});
    line.scroll_speed = 2;
    line.glow = true;
    line.texture = "stripes";
    world.frame(0.25);
    render::DrawList list = drawn(world);
    ASSERT_EQ(list.beams().size(), 1u);
    const render::BeamDraw& b = list.beams()[0];
    EXPECT_NEAR(b.to.x, 4, 1e-5f);
    // A speed of 2 over one frame of 0.25 s gives a scroll of 0.5.
    EXPECT_NEAR(b.scroll, 0.5f, 1e-4f);
    EXPECT_EQ(b.blend, render::BlendMode::additive);
    EXPECT_EQ(b.texture, texture_id(render::TextureKind::stripes));

    // The line finds the shared material by name, so the colour set in the library becomes its
    // tint. No frame runs in between: the new look is picked up when the list is filled.
    MaterialLibrary::of(world).get("Alarm").color = {0, 1, 0, 1};
    line.material.name = "Alarm";
    line.texture.clear();
    const render::DrawList tinted_list = drawn(world);
    ASSERT_EQ(tinted_list.beams().size(), 1u);
    const render::BeamDraw& tinted = tinted_list.beams()[0];
    EXPECT_EQ(tinted.tint, (render::colour{0, 1, 0, 1}));
    EXPECT_EQ(tinted.texture, texture_id(render::TextureKind::white)) << "no texture: a plain band";
}

}  // namespace
}  // namespace qs
