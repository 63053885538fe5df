#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/anim/animator.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/gfx/figure_skin.h"
#include "engine/gfx/gfx.h"
#include "engine/physics/physics_components.h"
#include "engine/render/figure.h"
#include "engine/render/frame_packet.h"

namespace qs {
namespace {

render::DrawList drawn(World& world) {
    render::DrawList list;
    if (auto* sys = world.service<DrawSystem>()) sys->fill(list);
    return list;
}

// Meshes drawn as they are, leaving out the stand-ins drawn only as silhouettes.
std::size_t solid_meshes(const render::DrawList& list) {
    std::size_t n = 0;
    for (const render::MeshDraw& m : list.meshes()) n += m.material.silhouette ? 0 : 1;
    return n;
}

// What is drawn follows the lifecycle: a renderer is drawn while it is enabled and its
// object active in the hierarchy, and not once its destruction has been asked for.
TEST(DrawSystem, DrawsARendererOnlyWhileItIsEnabledAndActive) {
    struct Case {
        const char* what;
        std::function<void(World&, GameObject& parent, MeshRenderer&)> act;
        bool drawn;
    } cases[] = {
        {"placed", [](World&, GameObject&, MeshRenderer&) {}, true},
        {"disabled", [](World&, GameObject&, MeshRenderer& m) { m.set_enabled(false); }, false},
        {"re-enabled", [](World&, GameObject&, MeshRenderer& m) { m.set_enabled(false); m.set_enabled(true); }, true},
        {"parent deactivated", [](World&, GameObject& p, MeshRenderer&) { p.set_active(false); }, false},
        {"parent back", [](World&, GameObject& p, MeshRenderer&) { p.set_active(false); p.set_active(true); }, true},
        {"object destroyed, same frame", [](World& w, GameObject&, MeshRenderer& m) { w.destroy(m.object()); }, false},
        {"renderer destroyed, same frame", [](World& w, GameObject&, MeshRenderer& m) { w.destroy(m); }, false},
        {"destroyed, next frame", [](World& w, GameObject&, MeshRenderer& m) { w.destroy(m.object()); w.frame(1.0 / 60); }, false},
    };
    for (const Case& c : cases) {
        World world;
        GameObject& parent = world.create_object("Parent");
        GameObject& box = world.create_object("Box", &parent);
        auto& mesh = box.add_component<MeshRenderer>();
        world.frame(1.0 / 60);
        c.act(world, parent, mesh);
        EXPECT_EQ(drawn(world).meshes().size(), c.drawn ? 1u : 0u) << c.what;
    }
}

// A hazard's part turned on its side (a roller's drum lying along the way) has its
// "top" buried in the wall it runs into; the wall that hides its middle still fades.
TEST(DrawSystem, AWallThatHidesAPartTurnedOnItsSideFades) {
    for (bool focus : {false, true}) {
        World world;
        GameObject& drum = world.create_object("Drum");
        drum.set_position({0, 0.5f, 0});
        drum.set_rotation(Quat::euler(90, 0, 0));
        auto& part = drum.add_component<MeshRenderer>();
        part.mesh = MeshShape::cylinder;
        part.size = {1, 3, 1};
        part.focus = focus;
        // Between the camera and the drum's middle, and round the end it runs into.
        GameObject& wall = world.create_object("Wall");
        wall.set_position({0, 1, -1.4f});
        auto& stone = wall.add_component<MeshRenderer>();
        stone.size = {6, 2, 2};
        stone.see_through = true;
        world.frame(1.0 / 60);
        render::DrawList list = drawn(world);
        ASSERT_EQ(list.meshes().size(), 2u);
        render::FramePacket packet;
        packet.build(list, render::Camera::look_at({0, 20, -12}, {0, 0, 0}, 8, 16.0f / 9));
        EXPECT_EQ(packet.faded(1), focus) << (focus ? "a hazard" : "a plain part");
    }
}

TEST(DrawSystem, EachRendererPutsItsOwnPrimitivesInTheList) {
    World world;
    GameObject& o = world.create_object("Thing");
    o.set_position({2, 0, 3});
    o.set_local_scale({2, 2, 2});
    auto& capsule = o.add_component<MeshRenderer>();
    capsule.mesh = MeshShape::capsule;
    capsule.size = {0.5f, 2, 0.5f};
    auto& line = o.add_component<LineRenderer>();
    line.use_world_space = false;
    line.positions = {{0, 1, 0}, {1, 1, 0}, {1, 1, 1}};
    auto& text = o.add_component<TextMesh>();
    text.text = "3";
    text.offset = {0, 1.5f, 0};
    o.add_component<FigureRenderer>();
    world.frame(1.0 / 60);

    render::DrawList list = drawn(world);
    ASSERT_EQ(solid_meshes(list), 1u + render::figure_draw_count);
    // A 2 m capsule scaled twice stands 4 m: the unit capsule is 2 tall.
    const render::mat4& m = list.meshes()[0].model;
    EXPECT_NEAR(length(m.transform_vector({0, 1, 0})), 2.0f, 1e-4f);
    ASSERT_EQ(list.beams().size(), 2u) << "one beam per pair of points";
    EXPECT_NEAR(list.beams()[0].from.y, 2.0f, 1e-4f) << "local points go through the object's transform";
    EXPECT_NEAR(list.beams()[1].to.x, 4.0f, 1e-4f);
    ASSERT_EQ(list.texts().size(), 1u);
    EXPECT_EQ(list.text_of(list.texts()[0]), "3");
    EXPECT_NEAR(list.texts()[0].position.y, 1.5f, 1e-4f);

    text.text.clear();
    EXPECT_TRUE(drawn(world).texts().empty()) << "an empty text draws nothing";
}

// A pattern is drawn as its texture, repeated as set; none leaves the colour alone.
TEST(DrawSystem, AMeshsPatternIsItsTextureRepeatedAsSet) {
    World world;
    GameObject& o = world.create_object("Tile");
    o.add_component<MeshRenderer>();  // plain
    auto& hatched = o.add_component<MeshRenderer>();
    hatched.pattern = MeshRenderer::Pattern::stripes;
    auto& grate = o.add_component<MeshRenderer>();
    grate.pattern = MeshRenderer::Pattern::grid;
    grate.pattern_repeats = 3;
    world.frame(1.0 / 60);
    render::DrawList list = drawn(world);
    ASSERT_EQ(list.meshes().size(), 3u);
    EXPECT_EQ(list.meshes()[0].material.texture, 0u);
    EXPECT_EQ(list.meshes()[1].material.texture, render::texture_id(render::TextureKind::stripes));
    EXPECT_EQ(list.meshes()[2].material.texture, render::texture_id(render::TextureKind::grid));
    EXPECT_FLOAT_EQ(list.meshes()[2].material.texture_scale.x, 3);
    EXPECT_FLOAT_EQ(list.meshes()[2].material.texture_scale.y, 3);
}

TEST(DrawSystem, ARingFollowsTheSphereBesideItAndHidesWithIt) {
    World world;
    GameObject& o = world.create_object("Detection");
    auto& sphere = o.add_component<SphereCollider>();
    sphere.isTrigger = true;
    sphere.radius = 1.5f;
    o.add_component<RingRenderer>().radius = 9;
    world.frame(1.0 / 60);
    ASSERT_EQ(drawn(world).rings().size(), 1u);
    EXPECT_FLOAT_EQ(drawn(world).rings()[0].radius, 1.5f);
    sphere.radius = 2.5f;
    EXPECT_FLOAT_EQ(drawn(world).rings()[0].radius, 2.5f);
    sphere.set_enabled(false);
    EXPECT_TRUE(drawn(world).rings().empty());
}

// Poses are fields of the figure: its animator sets them unless game code takes over.
TEST(FigurePose, FollowsTheAnimatorUnlessToldNotTo) {
    World world;
    GameObject& o = world.create_object("Hero");
    auto& anim = o.add_component<Animator>();
    anim.add_state("Idle", "idle", 1);
    anim.add_state("Walk", "walk", 1);
    anim.add_state("Dead", "dead", 1, false);
    auto& fig = o.add_component<FigureRenderer>();
    world.frame(0.1);
    EXPECT_EQ(fig.topple, 0);
    EXPECT_EQ(fig.lift, 0);

    anim.play("Walk", 0.125f);  // a quarter of a step: up on one foot
    world.frame(1.0 / 60);
    EXPECT_GT(fig.lift, 0.01f);
    anim.play("Dead");
    for (int i = 0; i < 60; ++i) world.frame(1.0 / 60);
    EXPECT_FLOAT_EQ(fig.topple, 1);
    EXPECT_EQ(fig.lift, 0);
    // Lying on its back: the head is as low as the body.
    render::DrawList list = drawn(world);
    ASSERT_EQ(solid_meshes(list), static_cast<std::size_t>(render::figure_draw_count));
    EXPECT_LT(list.meshes()[1].model.at(1, 3), 0.6f) << "the head is near the floor";

    fig.pose_from_animator = false;
    fig.topple = 0.5f;
    world.frame(1.0 / 60);
    EXPECT_FLOAT_EQ(fig.topple, 0.5f) << "a pose set by game code stays";
}

// A figure wears the look of its skin index from the table the program installed, with
// its accessory; an index outside the table keeps the figure's own colours.
TEST(FigureSkins, AFigureWearsTheInstalledLookOfItsIndex) {
    static constexpr FigureSkin looks[] = {
        {"Plain", {0.2f, 0.4f, 0.8f, 1}, {0.9f, 0.8f, 0.7f, 1}, {0.1f, 0.1f, 0.1f, 1}, render::TextureKind::none, 1.0f, 1.0f,
         render::FigureAccessory::none, {0, 0, 0, 1}},
        {"Horned", {0.8f, 0.1f, 0.1f, 1}, {0.9f, 0.4f, 0.3f, 1}, {0.1f, 0, 0, 1}, render::TextureKind::none, 1.1f, 0.9f,
         render::FigureAccessory::horns, {0.9f, 0.9f, 0.8f, 1}},
    };
    set_figure_skins(looks);
    EXPECT_EQ(figure_skin_count(), 2);
    EXPECT_EQ(figure_skin(-1), nullptr);
    EXPECT_EQ(figure_skin(2), nullptr);

    World world;
    auto& fig = world.create_object("Hero").add_component<FigureRenderer>();
    fig.skin = 1;
    world.frame(1.0 / 60);
    render::DrawList list = drawn(world);
    EXPECT_GT(solid_meshes(list), static_cast<std::size_t>(render::figure_draw_count)) << "the skin's accessory is drawn";
    EXPECT_EQ(list.meshes()[0].material.tint, looks[1].body);
    set_figure_skins({});
}

}  // namespace
}  // namespace qs
