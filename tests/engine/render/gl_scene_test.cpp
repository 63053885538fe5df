// The GL device drawing the test scene offscreen: the picture is a real lit scene, each
// kind of item shows up where it projects, and screenshots hold what was drawn.

#include <stb/stb_image.h>

#include <cmath>
#include <set>

#include "engine/render/null_renderer.h"
#include "tests/engine/render/gl_fixture.h"
#include "tests/engine/render/test_scene.h"

namespace qs::render::test {
namespace {

// The context and renderer are static in the base class and shared by the whole suite, so state
// that one test leaves on the renderer carries over to the tests that run after it.
class GlScene : public GlTest {
protected:
    static void SetUpTestSuite() { start(false); }
    static void TearDownTestSuite() { stop(); }

    // Runs one complete frame and reads it back after end_frame, without presenting it. The time
    // step is a constant, so begin_frame is not handed a measured time that could differ between
    // two renders being compared.
    Image render(const DrawList& list, const Camera& camera, const Lighting& lighting = {}) {
        renderer_->begin_frame(1.0f / 60);
        renderer_->draw(list, camera, lighting);
        renderer_->end_frame();
        return renderer_->read_pixels();
    }
    Image render_scene(const SceneParts& parts = {}) {
        DrawList list;
        build_test_scene(list, parts);
        return render(list, test_camera(renderer_->aspect()));
    }
    // Uses the same camera as render_scene, so the result only fits images from there. Tests that
    // set up their own camera must call world_to_pixel with that camera instead.
    vec3 project(vec3 world) const { return world_to_pixel(test_camera(renderer_->aspect()), world, renderer_->width(), renderer_->height()); }
};

TEST_F(GlScene, FrameIsTheWindowSize) {
    EXPECT_EQ(renderer_->width(), 1280);
    EXPECT_EQ(renderer_->height(), 720);
}

TEST_F(GlScene, SceneIsNeitherBlankNorUniform) {
    Image img = render_scene();
    ASSERT_EQ(img.width, 1280);
    ASSERT_EQ(img.height, 720);
    std::set<int> colours;
    // Every third pixel in both directions is enough to judge variety: 427 x 240 samples instead
    // of the full frame.
    for (int y = 0; y < img.height; y += 3)
        for (int x = 0; x < img.width; x += 3) {
            Rgb p = pixel_at(img, x, y);
            // Keeps the top four bits of each channel, so tiny shade differences do not count as
            // new colours. For example (200, 100, 50) becomes 12, 6, 3 and is stored as 0xC63.
            colours.insert((p.r >> 4) << 8 | (p.g >> 4) << 4 | (p.b >> 4));
        }
    EXPECT_GT(colours.size(), 40u) << "a lit scene with shadows and several materials has many tones";
    std::string path = output_dir() + "/render-test.png";
    EXPECT_TRUE(renderer_->screenshot(path)) << path;
}

TEST_F(GlScene, FloorFillsTheCentre) {
    Image img = render_scene();
    // The middle of the view is open floor: its hue is the floor tint's, lit.
    for (auto [dx, dy] : {std::pair{0, 0}, {-40, 20}, {40, -20}}) {
        // A half size of 4 averages 9 x 9 pixels, so the pattern of the floor evens out before the
        // hue is judged.
        Rgb p = average_at(img, img.width / 2 + dx, img.height / 2 + dy, 4);
        EXPECT_GT(p.g, p.b) << dx << "," << dy;
        EXPECT_GT(p.g, p.r - 10) << dx << "," << dy;
        // Dividing red by green cancels the brightness of the light, which leaves a hue that can
        // be compared with the tint. The casts keep the division from being an integer one.
        EXPECT_NEAR(static_cast<float>(p.r) / static_cast<float>(p.g), floor_tint.r / floor_tint.g, 0.15f);
        EXPECT_GT(p.luminance(), 60) << "floor in light is not dark";
    }
}

struct BoxCase {
    const char* name;
    vec3 top;  // centre of the top face
    int channel;  // 0 red, 2 blue: the one that must dominate
};

TEST_F(GlScene, BoxesShowTheirColourWhereTheyProject) {
    Image img = render_scene();
    const BoxCase cases[] = {
        {"red", red_box_centre + vec3{0, red_box_size.y * 0.5f, 0}, 0},
        {"blue", blue_box_centre + vec3{0, blue_box_size.y * 0.5f, 0}, 2},
    };
    for (const BoxCase& c : cases) {
        vec3 px = project(c.top);
        Rgb p = average_at(img, static_cast<int>(px.x), static_cast<int>(px.y));
        int want = c.channel == 0 ? p.r : p.b;
        // The wanted channel must be more than twice the stronger of the other two: red 120 passes
        // against 50 and 40, but fails against 60. Any channel value other than 0 is treated as
        // blue.
        int other = c.channel == 0 ? std::max(p.g, p.b) : std::max(p.r, p.g);
        EXPECT_GT(want, other * 2) << c.name << " at " << px.x << "," << px.y << " is " << p.r << " " << p.g << " " << p.b;
        EXPECT_GT(want, 80) << c.name << " box top faces the sun and is lit";
    }
}

// What each kind of item adds: drawing it changes pixels around where it projects and
// leaves the far side of the frame alone.
struct ItemCase {
    const char* name;
    // The scene with this item switched off, to be compared with the full scene.
    SceneParts without;
    vec3 where;
    // Exclusive lower bound on the number of differing pixels. It must not be negative, because
    // the test divides by that number.
    int min_changed;
};

// Renders the full scene once, then once more per item with that item left out. The pixels that
// differ are the item's footprint, and their mean position must lie near the item's projected
// point.
TEST_F(GlScene, EachItemShowsWhereItProjects) {
    Image full = render_scene();
    SceneParts no_beam, no_ring, no_particles, no_text, no_figure;
    no_beam.beam = false;
    no_ring.ring = false;
    no_particles.particles = false;
    no_text.text = false;
    no_figure.figure = false;
    no_figure.text = false;  // the mark over the head goes with it
    const ItemCase cases[] = {
        {"beam", no_beam, (beam_from + beam_to) * 0.5f, 2000},
        {"ring", no_ring, figure_feet, 500},
        {"particles", no_particles, burst_origin, 300},
        {"text", no_text, text_centre, 150},
        {"figure", no_figure, figure_feet + vec3{0, 1, 0}, 800},
    };
    for (const ItemCase& c : cases) {
        Image without = render_scene(c.without);
        vec3 at = project(c.where);
        long changed = 0, sx = 0, sy = 0;
        for (int y = 0; y < full.height; ++y)
            for (int x = 0; x < full.width; ++x) {
                Rgb a = pixel_at(full, x, y), b = pixel_at(without, x, y);
                // Sums the differences of the three channels so that faint changes are ignored: 8
                // in each channel gives 24 and is not counted, while 9, 8 and 8 gives 25 and is.
                if (std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) > 24) {
                    ++changed;
                    sx += x;
                    sy += y;
                }
            }
        // Has to be an ASSERT: it leaves the test before the division below when nothing changed.
        // The remaining items are then not checked either.
        ASSERT_GT(changed, c.min_changed) << c.name;
        float cx = static_cast<float>(sx) / static_cast<float>(changed), cy = static_cast<float>(sy) / static_cast<float>(changed);
        // The mean only has to fall within 140 pixels, since an item's footprint need not be
        // symmetric about the chosen point. Changes scattered across the frame would still pull
        // the mean away.
        EXPECT_LT(std::hypot(cx - at.x, cy - at.y), 140.0f) << c.name << " changed around " << cx << "," << cy
                                                            << " but projects to " << at.x << "," << at.y;
    }
}

TEST_F(GlScene, BoxCastsAShadowAwayFromTheSun) {
    // Straight down, so nothing hides the floor around the box.
    Camera top = Camera::look_at({0, 30, 0}, {0, 0, 0}, 6, renderer_->aspect());
    DrawList list;
    list.add_mesh(MeshShape::plane, vec3{}, quat{}, vec3{40, 1, 40}, Material{{0.7f, 0.7f, 0.7f, 1}});
    // Centred at height 2 and 4 tall, so the box stands on the floor and its top is at height 4.
    list.add_mesh(MeshShape::box, vec3{0, 2, 0}, quat{}, vec3{1, 4, 1}, Material{{0.8f, 0.8f, 0.8f, 1}});
    Lighting light;
    light.direction = normalize({-0.35f, -1, 0.45f});
    Image lit = render(list, top, light);
    // The top of the box, followed along the light down to the floor.
    vec3 top_centre{0, 4, 0};
    // Stretches the light direction until it has dropped 4 units. The normalised length cancels
    // out, so the tip lands at (-0.35 * 4, 0, 0.45 * 4) = (-1.4, 0, 1.8).
    vec3 shadow = top_centre + light.direction * (4.0f / -light.direction.y);
    vec3 mirror{-shadow.x, 0, -shadow.z};  // same distance, on the sunny side
    // Gives (-1.12, 0, 1.44), and the mirrored point is (1.12, 0, -1.44). Both lie outside the
    // box's half width of 0.5, so both samples show floor and not the box.
    vec3 in_shadow = shadow * 0.8f;  // a little in from the tip
    vec3 ps = world_to_pixel(top, in_shadow, lit.width, lit.height);
    vec3 pl = world_to_pixel(top, mirror * 0.8f, lit.width, lit.height);
    Rgb s = average_at(lit, static_cast<int>(ps.x), static_cast<int>(ps.y));
    Rgb l = average_at(lit, static_cast<int>(pl.x), static_cast<int>(pl.y));
    // Integer form of "below 70 percent": with a lit floor of 150 the shadow must stay under 105.
    EXPECT_LT(s.luminance() * 10, l.luminance() * 7) << "shadow " << s.luminance() << " vs lit " << l.luminance();

    // Only the shadow switch changes. Camera and light direction stay the same, so the pixel
    // positions found above still apply.
    light.shadows = false;
    Image unshadowed = render(list, top, light);
    Rgb u = average_at(unshadowed, static_cast<int>(ps.x), static_cast<int>(ps.y));
    EXPECT_NEAR(u.luminance(), l.luminance(), 6) << "without shadows the same floor is lit alike";
}

TEST_F(GlScene, FigureVisorPointsWhereItFaces) {
    Camera top = Camera::look_at({0, 30, 0}, {0, 0, 0}, 3, renderer_->aspect());
    struct Case {
        float yaw;
        vec3 facing;
    };
    const Case cases[] = {{0, {0, 0, 1}}, {90, {1, 0, 0}}, {180, {0, 0, -1}}, {270, {-1, 0, 0}}};
    // The list is rebuilt for each yaw, so figures from earlier turns do not pile up in the
    // picture.
    for (const Case& c : cases) {
        DrawList list;
        list.add_mesh(MeshShape::plane, vec3{}, quat{}, vec3{20, 1, 20}, Material{{0.6f, 0.6f, 0.6f, 1}});
        FigureDesc f;
        f.rotation = quat::yaw(c.yaw);
        // The three colours are chosen to be told apart from above: the marker is nearly black,
        // the head is bright with more red than blue, and the body has more blue than red.
        f.head = {0.95f, 0.8f, 0.65f, 1};
        f.marker = {0.02f, 0.02f, 0.02f, 1};
        f.body = {0.2f, 0.5f, 0.9f, 1};
        append_figure(list, f);
        Image img = render(list, top);
        FigureParts parts = figure_parts(f);
        // The fourth column of the part's matrix holds its translation, which is the head's
        // position in the world.
        vec3 head{parts.head.at(0, 3), parts.head.at(1, 3), parts.head.at(2, 3)};
        float head_r = f.radius * 0.85f;
        // The front sample lies 1.2 head_r ahead of the centre, and the back one only half of
        // head_r behind it, well within the head. If the figure turned the wrong way, the dark
        // sample would be missed.
        vec3 front = world_to_pixel(top, head + c.facing * (head_r * 1.2f), img.width, img.height);
        vec3 back = world_to_pixel(top, head - c.facing * (head_r * 0.5f), img.width, img.height);
        Rgb fp = average_at(img, static_cast<int>(front.x), static_cast<int>(front.y), 1);
        Rgb bp = average_at(img, static_cast<int>(back.x), static_cast<int>(back.y), 1);
        EXPECT_LT(fp.luminance(), 40) << "yaw " << c.yaw << ": the visor is in front";
        EXPECT_GT(bp.luminance(), 120) << "yaw " << c.yaw << ": the back of the head is bare";
        EXPECT_GT(bp.r, bp.b) << "yaw " << c.yaw << ": skin, not the body";
    }
}

TEST_F(GlScene, ScreenshotFileHoldsTheFrame) {
    Image img = render_scene();
    std::string path = output_dir() + "/render-screenshot-check.png";
    ASSERT_TRUE(renderer_->screenshot(path));
    int w = 0, h = 0, n = 0;
    // Asking for 4 channels makes the decoded layout match img.rgba whatever the file stores; n
    // still receives the file's own channel count.
    unsigned char* data = stbi_load(path.c_str(), &w, &h, &n, 4);
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(w, img.width);
    EXPECT_EQ(h, img.height);
    int mismatched = 0;
    // Compares every byte, alpha included, at the same offset, so a file with flipped rows or
    // swapped channels is caught as well.
    for (std::size_t i = 0; i < img.rgba.size(); ++i) mismatched += data[i] != img.rgba[i];
    stbi_image_free(data);
    EXPECT_EQ(mismatched, 0);
    std::remove(path.c_str());
}

TEST_F(GlScene, FrameSurvivesPresent) {
    // Nothing is drawn between the two reads, so the images must match byte for byte and no
    // tolerance is needed.
    Image before = render_scene();
    renderer_->present();
    Image after = renderer_->read_pixels();
    EXPECT_EQ(before.rgba, after.rgba) << "the kept frame is read after the swap too";
}

TEST_F(GlScene, CountsMatchTheNullDevice) {
    DrawList list;
    build_test_scene(list);
    NullRenderer null({1280, 720, false, {}});
    // The casts give both list elements the same pointer type, which the braced list needs. Both
    // devices then get the same list, camera and time step, so their counts can be compared
    // directly.
    for (RenderDevice* d : {static_cast<RenderDevice*>(renderer_.get()), static_cast<RenderDevice*>(&null)}) {
        d->begin_frame(1.0f / 60);
        d->draw(list, test_camera(), {});
        d->end_frame();
    }
    const RenderStats& a = renderer_->stats();
    const RenderStats& b = null.stats();
    EXPECT_EQ(a.meshes, b.meshes);
    EXPECT_EQ(a.shadow_casters, b.shadow_casters);
    EXPECT_EQ(a.beams, b.beams);
    EXPECT_EQ(a.particles, b.particles);
    EXPECT_EQ(a.texts, b.texts);
    EXPECT_EQ(a.glyphs, b.glyphs);
    EXPECT_EQ(a.rings, b.rings);
    EXPECT_GT(a.gpu_draw_calls, 0u);
    // One draw per mesh and per shadow caster would make the two sides equal, so the strict
    // comparison only holds if some of them are batched.
    EXPECT_LT(a.gpu_draw_calls, a.meshes + a.shadow_casters) << "meshes of one shape and look share a draw";
    EXPECT_EQ(b.gpu_draw_calls, 0u);
}

TEST_F(GlScene, CustomTextureIsUsed) {
    // All four texels are the same magenta, so texture filtering cannot change the sampled colour.
    Image tex(2, 2);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 2; ++x) tex.set(x, y, 255, 0, 255);
    TextureId id = renderer_->create_texture(tex);
    EXPECT_GE(id, first_custom_texture);
    Camera top = Camera::look_at({0, 30, 0}, {0, 0, 0}, 4, renderer_->aspect());
    DrawList list;
    Material m{{1, 1, 1, 1}, id};
    // With a white tint and no lighting, the texture's own colour should reach the frame nearly
    // unchanged, which allows the tight limits below.
    m.unlit = true;
    list.add_mesh(MeshShape::plane, vec3{}, quat{}, vec3{20, 1, 20}, m);
    Image img = render(list, top);
    Rgb p = average_at(img, img.width / 2, img.height / 2);
    EXPECT_GT(p.r, 240);
    EXPECT_LT(p.g, 15);
    EXPECT_GT(p.b, 240);
}

}  // namespace
}  // namespace qs::render::test
