/*
 * Checks how a draw list and a camera become a packet that is ready to render. build() sorts mesh
 * indices into opaque, blended and silhouette lists, groups neighbours into instanced runs, and
 * turns beams, rings, particles and text into quads of four vertices with batches by blend mode
 * and texture. Mesh entries are indices into the source list, so the tests read the two side by
 * side. A packet can be built again and must then hold just the new frame. Meshes that hide a
 * focus point from the camera are faded and move from the opaque to the blended list.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <span>

#include "engine/render/figure.h"
#include "engine/render/frame_packet.h"

namespace qs::render {
namespace {

// Looks down and towards +Z, so at equal height a larger z is farther away. The depth order tests
// rely on this.
Camera camera() { return Camera::look_at({0, 20, -12}, {0, 0, 0}, 8, 16.0f / 9); }

TEST(FramePacket, OpaqueMeshesGroupByTextureThenShape) {
    DrawList list;
    TextureId checker = texture_id(TextureKind::checker);
    list.add_mesh(MeshShape::sphere, vec3{}, quat{}, vec3{1, 1, 1}, Material{{1, 1, 1, 1}, checker});
    list.add_mesh(MeshShape::box, vec3{}, quat{}, vec3{1, 1, 1}, Material{});
    list.add_mesh(MeshShape::sphere, vec3{}, quat{}, vec3{1, 1, 1}, Material{});
    list.add_mesh(MeshShape::box, vec3{}, quat{}, vec3{1, 1, 1}, Material{{1, 1, 1, 1}, checker});
    list.add_mesh(MeshShape::box, vec3{}, quat{}, vec3{1, 1, 1}, Material{});
    FramePacket p;
    p.build(list, camera());
    ASSERT_EQ(p.opaque().size(), 5u);
    EXPECT_TRUE(p.blended().empty());
    auto meshes = list.meshes();
    for (std::size_t i = 1; i < p.opaque().size(); ++i) {
        // The lists hold indices into list.meshes(), not copies, so the draw list must stay
        // unchanged while the packet is read.
        const MeshDraw& a = meshes[p.opaque()[i - 1]];
        const MeshDraw& b = meshes[p.opaque()[i]];
        bool ordered = a.material.texture < b.material.texture ||
                       (a.material.texture == b.material.texture && a.shape <= b.shape);
        EXPECT_TRUE(ordered) << i;
    }
    // Equal keys keep their submission order, so a frame never flickers between orders.
    EXPECT_EQ(p.opaque()[0], 1u);
    // The two boxes with the default texture were submitted as 1 and 4. They lead because that
    // texture sorts before the checker and the box before the sphere.
    EXPECT_EQ(p.opaque()[1], 4u);
}

TEST(FramePacket, BlendedMeshesComeLastFarToNear) {
    DrawList list;
    Material glass{{0.5f, 0.8f, 1, 0.4f}};
    list.add_mesh(MeshShape::box, vec3{0, 0, -4}, quat{}, vec3{1, 1, 1}, glass);  // near the camera
    list.add_mesh(MeshShape::box, vec3{}, quat{}, vec3{1, 1, 1}, Material{});
    list.add_mesh(MeshShape::box, vec3{0, 0, 6}, quat{}, vec3{1, 1, 1}, glass);  // far
    list.add_mesh(MeshShape::box, vec3{0, 0, 1}, quat{}, vec3{1, 1, 1}, glass);
    FramePacket p;
    p.build(list, camera());
    ASSERT_EQ(p.opaque().size(), 1u);
    ASSERT_EQ(p.blended().size(), 3u);
    // By z the panes stand at 6, 1 and -4, which are meshes 2, 3 and 0. Blending needs the farther
    // pane on the screen before a nearer one goes over it.
    EXPECT_EQ(p.blended()[0], 2u);
    EXPECT_EQ(p.blended()[1], 3u);
    EXPECT_EQ(p.blended()[2], 0u);
}

TEST(FramePacket, BeamIsARibbonOfItsWidthFacingTheCamera) {
    struct Case {
        vec3 from, to;
        float width;
    };
    const Case cases[] = {{{-3, 1, 0}, {3, 1, 0}, 0.2f}, {{0, 0.5f, -2}, {0, 0.5f, 5}, 0.5f}, {{1, 0, 1}, {2, 3, 4}, 0.1f}};
    Camera cam = camera();
    for (const Case& c : cases) {
        DrawList list;
        list.add_beam({c.from, c.to, c.width});
        FramePacket p;
        p.build(list, cam);
        auto v = p.sprite_vertices();
        ASSERT_EQ(v.size(), 4u);
        // Corners 0 and 3 lie at the beam's start, 1 and 2 at its end, so the edges 0 to 3 and 1
        // to 2 span the width.
        EXPECT_NEAR(length(v[3].position - v[0].position), c.width, 1e-4f);
        EXPECT_NEAR(length(v[2].position - v[1].position), c.width, 1e-4f);
        vec3 mid_from = (v[0].position + v[3].position) * 0.5f, mid_to = (v[1].position + v[2].position) * 0.5f;
        EXPECT_NEAR(length(mid_from - c.from), 0, 1e-4f);
        EXPECT_NEAR(length(mid_to - c.to), 0, 1e-4f);
        // The ribbon's width runs across the view, never along it.
        EXPECT_NEAR(dot(normalize(v[3].position - v[0].position), cam.forward()), 0, 1e-4f);
    }
}

TEST(FramePacket, BeamUvScrollsAndRepeatsByLength) {
    DrawList list;
    BeamDraw b{{0, 1, 0}, {5, 1, 0}, 0.2f};
    b.scroll = 0.25f;
    b.repeat_length = 2;
    list.add_beam(b);
    FramePacket p;
    p.build(list, camera());
    auto v = p.sprite_vertices();
    ASSERT_EQ(v.size(), 4u);
    EXPECT_FLOAT_EQ(v[0].uv.x, 0.25f);
    // The beam is 5 long and its texture repeats every 2, which makes 2.5 repeats on top of the
    // scroll of 0.25.
    EXPECT_FLOAT_EQ(v[1].uv.x, 0.25f + 2.5f);
}

TEST(FramePacket, DegenerateBeamsAreSafe) {
    DrawList list;
    list.add_beam({{1, 1, 1}, {1, 1, 1}, 0.2f});  // no length: nothing to draw
    Camera cam = camera();
    // Here the beam runs along the view direction, so the cross product of the two is zero and
    // gives no side direction; normalising it without a fallback would yield NaN.
    list.add_beam({cam.position, cam.position + cam.forward() * 10.0f, 0.2f});  // seen end-on
    FramePacket p;
    p.build(list, cam);
    // One quad in total: the beam without length adds none, the end-on one still adds its own.
    ASSERT_EQ(p.sprite_vertices().size(), 4u);
    // A NaN or infinity in one coordinate makes the sum non-finite, so a single check covers the
    // three.
    for (const SpriteVertex& v : p.sprite_vertices()) EXPECT_TRUE(std::isfinite(v.position.x + v.position.y + v.position.z));
}

TEST(FramePacket, RingLiesFlatBetweenItsRadii) {
    DrawList list;
    RingDraw r{{2, 0, -1}, 3, 0.2f};
    list.add_ring(r);
    FramePacket p;
    p.build(list, camera());
    ASSERT_FALSE(p.sprite_vertices().empty());
    int inner = 0, outer = 0;
    for (const SpriteVertex& v : p.sprite_vertices()) {
        // A ring at exactly the floor's height would fight with it for depth, so it is raised a
        // little, by less than 0.05.
        EXPECT_GT(v.position.y, r.centre.y) << "lifted off the floor";
        EXPECT_LT(v.position.y, r.centre.y + 0.05f);
        float d = std::hypot(v.position.x - r.centre.x, v.position.z - r.centre.z);
        // The band is centred on the radius: 3 with a width of 0.2 gives edges at 2.9 and 3.1, and
        // a vertex may lie on no other distance.
        if (std::fabs(d - 2.9f) < 1e-4f) ++inner;
        else if (std::fabs(d - 3.1f) < 1e-4f) ++outer;
        else ADD_FAILURE() << "vertex at distance " << d;
    }
    EXPECT_EQ(inner, outer);
}

// A bomb's blast ring reads at every zoom the game uses (orthographic size 5 to 15),
// seen from the game's camera offset on a phone held either way and on a desktop
// window: its band at least the 3 dp it asks for wherever the floor foreshortens it,
// its outer edge where the blast ends, at least 12 dp out from its centre across the
// screen, and the disc inside tinted.
TEST(FramePacket, ABlastRingReadsAtEveryZoomOnEveryScreen) {
    // Landscape, a tall portrait and a wide landscape screen; the portrait one takes the narrow
    // branch below.
    struct Screen {
        int w, h;
    } screens[] = {{1280, 720}, {720, 1480}, {2340, 1080}};
    for (const Screen& sc : screens)
        for (float size : {5.0f, 9.0f, 15.0f}) {
            SCOPED_TRACE(std::to_string(sc.w) + "x" + std::to_string(sc.h) + " at size " + std::to_string(size));
            const float aspect = static_cast<float>(sc.w) / static_cast<float>(sc.h);
            // As the game's camera shows a screen narrower than 4:3: the width of a 4:3 one.
            const float half_h = aspect >= 4.0f / 3 ? size : size * (4.0f / 3) / aspect;
            const vec3 at{3, 0, -2};
            Camera cam = Camera::look_at(at + vec3{16, 13, -17}, at, half_h, aspect);
            DrawList list;
            RingDraw r{at, 1.5f, 0.12f, {1, 0.2f, 0.2f, 0.85f}};
            // When 0.12 world units come out thinner than 3 dp, the band has to widen inwards,
            // since its outer edge is pinned at 1.5 + 0.06 = 1.56.
            r.min_width_dp = 3;
            r.fill = 0.3f;
            list.add_ring(r);
            FramePacket p;
            p.build(list, cam);
            const auto v = p.sprite_vertices();
            ASSERT_EQ(v.size() % 4, 0u);
            // The shorter side counts as 360 dp, so a pixel ratio of 2 holds for 720 and 3 for
            // 1080; 3 dp are then 6 or 9 pixels.
            const float px_per_dp = static_cast<float>(std::min(sc.w, sc.h)) / 360;
            const vec3 c = world_to_pixel(cam, at, sc.w, sc.h);
            float thinnest = 1e9f, widest = 0;
            int band = 0, disc = 0;
            std::uint32_t disc_rgba = 0;
            for (std::size_t q = 0; q < v.size(); q += 4) {
                // A disc quad starts at the ring's centre, a band quad on the inner edge with its
                // second vertex on the outer one. The distance of the first vertex tells them
                // apart.
                const float d0 = std::hypot(v[q].position.x - at.x, v[q].position.z - at.z);
                if (d0 < 1e-4f) {  // a piece of the disc
                    ++disc;
                    disc_rgba = v[q].rgba;
                    continue;
                }
                ++band;
                EXPECT_NEAR(std::hypot(v[q + 1].position.x - at.x, v[q + 1].position.z - at.z), 1.56f, 1e-4f) << "the outer edge is the blast's";
                const vec3 in = world_to_pixel(cam, v[q].position, sc.w, sc.h), out = world_to_pixel(cam, v[q + 1].position, sc.w, sc.h);
                // Measured in pixels between the inner and outer corner, because the slanted view
                // squeezes the band by a different amount around the ring; the thinnest place has
                // to pass.
                thinnest = std::min(thinnest, std::hypot(out.x - in.x, out.y - in.y));
                widest = std::max(widest, std::fabs(out.x - c.x));
            }
            EXPECT_EQ(band, 64);
            EXPECT_EQ(disc, 64);
            // The comparison needs v[0] to be a band vertex, so the band's quads must come before
            // the disc's.
            EXPECT_NE(disc_rgba, v[0].rgba) << "the disc is fainter than the band";
            // Two percent of slack: where 3 dp are 6 pixels, 5.88 pass.
            EXPECT_GE(thinnest, 3 * px_per_dp * 0.98f);
            EXPECT_GE(widest, 12 * px_per_dp);
        }
}

TEST(FramePacket, ParticlesBatchByBlendAndTextureAndSortBlendedFarToNear) {
    DrawList list;
    ParticleDraw near_alpha{{0, 1, -5}};
    ParticleDraw far_alpha{{0, 1, 5}};
    ParticleDraw glow{{0, 1, 0}};
    glow.blend = BlendMode::additive;
    ParticleDraw bubble{{0, 1, 1}};
    bubble.texture = texture_id(TextureKind::bubble);
    list.add_particle(near_alpha);
    list.add_particle(glow);
    list.add_particle(far_alpha);
    list.add_particle(bubble);
    list.add_particle(glow);
    FramePacket p;
    p.build(list, camera());
    EXPECT_EQ(p.sprite_vertices().size(), 20u);
    auto batches = p.sprite_batches();
    // Two alpha particles with the default texture, one alpha bubble and two additive glows make
    // three batches, though they were submitted mixed. Each particle is four vertices and six
    // indices, hence 20 and 30 in total and 12 for a pair.
    ASSERT_EQ(batches.size(), 3u);
    std::uint32_t total = 0;
    for (const SpriteBatch& b : batches) total += b.index_count;
    EXPECT_EQ(total, 30u);
    EXPECT_EQ(batches[0].blend, BlendMode::alpha);
    EXPECT_EQ(batches[0].index_count, 12u);
    EXPECT_EQ(batches.back().blend, BlendMode::additive);
    EXPECT_EQ(batches.back().index_count, 12u);
    // Within the first batch the far particle comes first.
    auto v = p.sprite_vertices();
    // Vertices 0 and 4 open the first two quads. They belong to the particles at z = 5 and z = -5,
    // which were submitted the other way round.
    EXPECT_GT(v[0].position.z, v[4].position.z);
}

TEST(FramePacket, TextFacesTheCameraOrItsOwnRotation) {
    Camera cam = camera();
    DrawList list;
    TextDraw billboard;
    billboard.position = {1, 2, 3};
    list.add_text("!?", billboard);
    TextDraw flat;
    flat.billboard = false;
    flat.rotation = quat::yaw(90);
    list.add_text("7", flat);
    FramePacket p;
    p.build(list, cam);
    EXPECT_EQ(p.glyphs(), 3u);
    auto v = p.sprite_vertices();
    ASSERT_EQ(v.size(), 12u);
    for (int q = 0; q < 2; ++q) {
        // The two edges that leave corner 0 span the quad, so their cross product is its normal.
        // The absolute value below accepts either winding.
        vec3 e1 = v[q * 4 + 1].position - v[q * 4].position, e2 = v[q * 4 + 3].position - v[q * 4].position;
        EXPECT_NEAR(std::fabs(dot(normalize(cross(e1, e2)), cam.forward())), 1, 1e-4f);
    }
    // The first two glyphs use vertices 0 to 7, so the unbillboarded text's single quad starts at
    // 8. Its normal is the text's local Z turned by its own rotation, whatever the camera does.
    vec3 e1 = v[9].position - v[8].position, e2 = v[11].position - v[8].position;
    vec3 n = normalize(cross(e1, e2));
    EXPECT_NEAR(std::fabs(dot(n, quat::yaw(90) * vec3{0, 0, 1})), 1, 1e-4f);
    for (const SpriteBatch& b : p.sprite_batches()) EXPECT_EQ(b.texture, texture_id(TextureKind::font));
}

TEST(FramePacket, RebuildingStartsAfresh) {
    DrawList list;
    list.add_mesh(MeshShape::box, vec3{}, quat{}, vec3{1, 1, 1}, Material{});
    list.add_ring({{0, 0, 0}, 1});
    list.add_text("12", {});
    FramePacket p;
    p.build(list, camera());
    std::size_t vertices = p.sprite_vertices().size(), batches = p.sprite_batches().size();
    // Building twice from an unchanged list has to give equal counts; sprites or batches kept from
    // the first build would double them.
    p.build(list, camera());
    EXPECT_EQ(p.sprite_vertices().size(), vertices);
    EXPECT_EQ(p.sprite_batches().size(), batches);
    EXPECT_EQ(p.opaque().size(), 1u);
    EXPECT_EQ(p.glyphs(), 2u);
}

TEST(FramePacket, ColoursPackAsBytesInOrder) {
    std::uint32_t c = FramePacket::pack({1, 0, 0.5f, 0.25f});
    // Reading through a byte pointer checks the order in memory, red first, whatever the machine's
    // byte order.
    const auto* b = reinterpret_cast<const std::uint8_t*>(&c);
    EXPECT_EQ(b[0], 255);
    EXPECT_EQ(b[1], 0);
    // Channels are rounded, not cut off: 0.5 * 255 = 127.5 becomes 128, and 0.25 * 255 = 63.75
    // becomes 64.
    EXPECT_EQ(b[2], 128);
    EXPECT_EQ(b[3], 64);
    EXPECT_EQ(FramePacket::pack({2, -1, 0, 1}), FramePacket::pack({1, 0, 0, 1})) << "out of range clamps";
}

}  // namespace
}  // namespace qs::render

namespace qs::render {
namespace {

// The camera looks down from the -Z side: a wall at z = -0.8 hides the floor at the
// origin from it; one behind, beside or too low for the view ray does not.
TEST(FramePacket, FadesOnlySeeThroughMeshesBetweenTheCameraAndAFocusPoint) {
    // The view ray climbs about 1.67 for each unit towards the camera. From the focus at height
    // 0.1 it reaches the wall's back face at z = -0.6 about 1.1 up, so a wall 2 high blocks it and
    // a rail 0.3 high does not. A mesh that contains the focus point does not fade, nor does one
    // that is not marked see-through.
    struct Case {
        const char* what;
        vec3 centre, size;
        bool see_through;
        vec3 focus;
        bool faded;
    } cases[] = {
        {"wall in front", {0, 1, -0.8f}, {4, 2, 0.4f}, true, {0, 0.1f, 0}, true},
        {"solid wall in front", {0, 1, -0.8f}, {4, 2, 0.4f}, false, {0, 0.1f, 0}, false},
        {"wall behind", {0, 1, 0.8f}, {4, 2, 0.4f}, true, {0, 0.1f, 0}, false},
        {"wall beside", {5, 1, -0.8f}, {4, 2, 0.4f}, true, {0, 0.1f, 0}, false},
        {"rail too low to hide it", {0, 0.15f, -0.8f}, {4, 0.3f, 0.4f}, true, {0, 0.1f, 0}, false},
        {"point inside the wall", {0, 1, -0.8f}, {4, 2, 0.4f}, true, {0, 1, -0.8f}, false},
        {"turned wall in front", {0, 1, -0.8f}, {4, 2, 0.4f}, true, {1.5f, 0.1f, 0}, true},
    };
    for (const Case& c : cases) {
        DrawList list;
        Material m{{0.8f, 0.8f, 0.8f, 1}};
        m.see_through = c.see_through;
        // The last case is the one with a focus beyond x = 1, so it alone gets the turn of 10
        // degrees, which checks that the ray test respects a mesh's rotation.
        list.add_mesh(MeshShape::box, c.centre, quat::yaw(c.focus.x > 1 ? 10.0f : 0.0f), c.size, m);
        list.add_focus(c.focus);
        FramePacket p;
        p.build(list, camera());
        EXPECT_EQ(p.faded(0), c.faded) << c.what;
        // The wall's own tint is fully opaque, so fading alone decides which list it lands in.
        EXPECT_EQ(p.blended().size(), c.faded ? 1u : 0u) << c.what << ": a faded wall is drawn blended";
        EXPECT_FLOAT_EQ(p.alpha(0, list), c.faded ? FramePacket::fade_alpha : 1.0f) << c.what;
    }

    // A pad behind a faded wall is drawn after it, so the wall does not dim it.
    DrawList list;
    list.add_mesh(MeshShape::box, vec3{0, 0.03f, 0}, quat{}, vec3{1, 0.06f, 1}, Material{{0.2f, 0.9f, 0.3f, 0.6f}});
    Material wall{{0.8f, 0.8f, 0.8f, 1}};
    wall.see_through = true;
    list.add_mesh(MeshShape::box, vec3{0, 1, -0.8f}, quat{}, vec3{40, 2, 0.4f}, wall);
    list.add_focus({0, 0.06f, 0});
    FramePacket p;
    p.build(list, camera());
    ASSERT_EQ(p.blended().size(), 2u);
    // The wall is nearer to the camera, so far-to-near order alone would put the pad first. A
    // faded mesh has to go ahead of the pad in spite of its depth.
    EXPECT_EQ(p.blended()[0], 1u);
}

TEST(FramePacket, SilhouettesAreDrawnOnlyInTheirOwnPass) {
    DrawList list;
    FigureDesc f;
    f.keep_visible = true;
    append_figure(list, f);
    FramePacket p;
    p.build(list, camera());
    ASSERT_EQ(p.silhouettes().size(), 1u);
    EXPECT_TRUE(list.meshes()[p.silhouettes()[0]].material.silhouette);
    // Asking to keep the figure visible adds a silhouette mesh on top of its usual ones. The
    // ordinary passes must still count just the usual ones, or the silhouette would be drawn
    // twice.
    EXPECT_EQ(p.opaque().size() + p.blended().size(), static_cast<std::size_t>(figure_draw_count));
    EXPECT_EQ(list.focus().size(), 3u) << "feet, body and head";
}

}  // namespace
}  // namespace qs::render

namespace qs::render {
namespace {

// What the runs draw, instance by instance, must be what the mesh lists say, in their
// order and with their tint: each run one shape, one look, one texture.
void expect_runs_draw(const FramePacket& p, std::span<const MeshRun> runs, std::span<const std::uint32_t> order,
                      const DrawList& list, const char* what) {
    // Counts on across the runs, so the runs laid end to end have to follow the order list
    // exactly.
    std::size_t k = 0;
    for (const MeshRun& r : runs)
        for (std::uint32_t n = 0; n < r.count; ++n, ++k) {
            // A failed ASSERT returns from this helper alone; the calling test carries on.
            ASSERT_LT(k, order.size()) << what;
            const MeshDraw& m = list.meshes()[order[k]];
            // The run's first is an offset into the packet's single instance array, which the
            // different passes share.
            const MeshInstance& in = p.instances()[r.first + n];
            EXPECT_EQ(r.shape, m.shape) << what << " " << k;
            for (int e = 0; e < 16; ++e) EXPECT_EQ(in.model.m[e], m.model.m[e]) << what << " " << k;
            // The alpha is taken from the packet rather than the tint, because a faded mesh is
            // drawn with the fade's alpha.
            EXPECT_EQ(in.tint.a, p.alpha(order[k], list)) << what << " " << k;
            EXPECT_EQ(in.tint.r, m.material.tint.r) << what << " " << k;
        }
    // Catches runs that stop early; the check inside the loop catches those that draw too many.
    EXPECT_EQ(k, order.size()) << what;
}

// A floor of tiles and a row of walls of many colours are a draw each; textures, unlit
// bits and shapes split runs; shadows are a draw a shape; a faded wall is drawn blended
// and its depth again after, and still casts.
TEST(FramePacket, MeshesThatShareShapeLookAndTextureAreOneDraw) {
    // Submission order fixes the indices used below: tiles 0 to 99, coloured walls 100 to 107,
    // markers 108 and 109, the see-through wall 110 and the glass 111.
    DrawList list;
    const TextureId checker = texture_id(TextureKind::checker);
    for (int x = 0; x < 10; ++x)
        for (int z = 0; z < 10; ++z)
            list.add_mesh(MeshShape::plane, vec3{x - 5.0f, 0, z - 5.0f}, quat{}, vec3{1, 1, 1},
                          Material{{1, 1, 1, 1}, checker, {1, 1}, {0.1f * x, 0}});
    for (int x = 0; x < 8; ++x)
        list.add_mesh(MeshShape::box, vec3{x - 4.0f, 1, 3}, quat{}, vec3{1, 2, 0.4f}, Material{{0.1f * x, 0.5f, 0.5f, 1}});
    Material marker{{1, 0.2f, 0.2f, 1}};
    marker.unlit = true;
    marker.cast_shadows = false;
    list.add_mesh(MeshShape::sphere, vec3{0, 0.5f, 0}, quat{}, vec3{0.3f, 0.3f, 0.3f}, marker);
    list.add_mesh(MeshShape::sphere, vec3{1, 0.5f, 0}, quat{}, vec3{0.3f, 0.3f, 0.3f}, marker);
    Material wall{{0.8f, 0.8f, 0.8f, 1}};
    wall.see_through = true;
    list.add_mesh(MeshShape::box, vec3{0, 1, -0.8f}, quat{}, vec3{4, 2, 0.4f}, wall);
    list.add_mesh(MeshShape::box, vec3{0, 0.5f, 1}, quat{}, vec3{1, 1, 1}, Material{{0.5f, 0.8f, 1, 0.4f}});
    list.add_focus({0, 0.1f, 0});
    FramePacket p;
    p.build(list, camera());

    // Stops here if the wall did not fade, since the blended, depth and shadow counts below depend
    // on it.
    ASSERT_TRUE(p.faded(110));
    expect_runs_draw(p, p.opaque_runs(), p.opaque(), list, "opaque");
    expect_runs_draw(p, p.blended_runs(), p.blended(), list, "blended");
    // Colour and texture offset travel with each instance, so they do not split a run; 8 walls,
    // 100 tiles and 2 markers fit into three draws.
    ASSERT_EQ(p.opaque_runs().size(), 3u) << "floor, walls, markers";
    EXPECT_EQ(p.opaque_runs()[0].look, MeshLook::lit);
    EXPECT_EQ(p.opaque_runs()[0].count, 8u);
    EXPECT_EQ(p.opaque_runs()[1].look, MeshLook::lit_textured);
    EXPECT_EQ(p.opaque_runs()[1].texture, checker);
    EXPECT_EQ(p.opaque_runs()[1].count, 100u);
    // The last tile has x = 9, so its offset is 0.1 * 9 = 0.9. Sharing one offset across the run
    // would show the same piece of texture on each tile.
    EXPECT_FLOAT_EQ(p.instances()[p.opaque_runs()[1].first + 99].uv_transform.z, 0.9f) << "each tile keeps its offset";
    EXPECT_EQ(p.opaque_runs()[2].look, MeshLook::unlit);
    EXPECT_EQ(p.opaque_runs()[2].count, 2u);
    ASSERT_EQ(p.blended_runs().size(), 1u) << "the faded wall, then the glass: far to near in one draw";
    EXPECT_EQ(p.blended_runs()[0].count, 2u);

    // The glass is blended too but gets no depth run; just the mesh that faded does.
    ASSERT_EQ(p.faded_depth_runs().size(), 1u);
    EXPECT_EQ(p.faded_depth_runs()[0].count, 1u);
    // Element 14 is the z translation in the column-major matrix, and -0.8 is where the
    // see-through wall stands.
    EXPECT_EQ(p.instances()[p.faded_depth_runs()[0].first].model.m[14], -0.8f) << "the faded wall's depth";

    // Shadows need neither colour nor texture, so the grouping is by shape alone. The markers drop
    // out because they were told not to cast.
    ASSERT_EQ(p.shadow_runs().size(), 2u) << "a draw a shape: boxes, planes";
    EXPECT_EQ(p.shadow_runs()[0].shape, MeshShape::box);
    EXPECT_EQ(p.shadow_runs()[0].count, 9u) << "eight walls and the faded one; not the glass";
    EXPECT_EQ(p.shadow_runs()[1].shape, MeshShape::plane);
    EXPECT_EQ(p.shadow_runs()[1].count, 100u);
    EXPECT_TRUE(p.silhouette_runs().empty());

    // The next frame starts afresh.
    list.clear();
    p.build(list, camera());
    // The same packet is built from an empty list, so an instance or run left from the frame
    // before would show up here.
    EXPECT_TRUE(p.instances().empty());
    EXPECT_TRUE(p.opaque_runs().empty());
    EXPECT_TRUE(p.shadow_runs().empty());
}

}  // namespace
}  // namespace qs::render
