#include "engine/core/scene_file.h"
#include "game/bombs/BomberController.h"
#include "game/bombs/SpecialBombController.h"
#include "tests/game/bombs/bomb_yard.h"

namespace qs::game {
namespace {

using testing::BombYard;

// A box of walls 4 m from the yard's origin on every side; the +Z wall can be narrow.
void wall_in(BombYard& yard, float north_width = 8) {
    struct W {
        Vec3 at, size;
    } walls[] = {{{0, 1, 4.2f}, {north_width, 2, 0.4f}},
                 {{0, 1, -4.2f}, {8, 2, 0.4f}},
                 {{-4.2f, 1, 0}, {0.4f, 2, 8}},
                 {{4.2f, 1, 0}, {0.4f, 2, 8}}};
    for (const auto& w : walls) {
        GameObject& o = yard.run.world().create_object("Wall");
        o.set_position(BombYard::kOrigin + w.at);
        o.add_component<BoxCollider>().set_size(w.size);
    }
}

void expect_near(Vec3 a, Vec3 b) {
    EXPECT_NEAR(a.x, b.x, 0.02f);
    EXPECT_NEAR(a.y, b.y, 0.02f);
    EXPECT_NEAR(a.z, b.z, 0.02f);
}

TEST(C4Bomb, AnUnrotatedBombFiresAlongWorldPlusZMinusZMinusXPlusX) {
    BombYard yard;
    wall_in(yard);
    SpecialBombController* fuse = yard.drop_c4();
    ASSERT_NE(fuse, nullptr);
    EXPECT_EQ(yard.run.setting("c4bombinhand"), 4);
    yard.put_player({2.5f, 0, 2.5f});  // off every beam's line
    BomberController* beams = fuse->BomberControllerScript.get();
    EXPECT_FALSE(beams->enabled());
    long armed = yard.sound_frames("BombBeepSound").at(0);
    int fired = yard.until([&] { return beams->enabled(); }, 120);
    EXPECT_NEAR(yard.frame() - armed, 78, 1) << "the beams start 1.3 s after arming";
    ASSERT_GE(fired, 0);
    EXPECT_EQ(yard.sound_frames("BombBlastSound").size(), 1u);
    yard.run.frames(2);
    const Vec3 o = BombYard::kOrigin + Vec3{0, 1, 0};
    // Each beam stops beamEndOffset (1 m) short of the wall's face at 4 m.
    const std::pair<LineRenderer*, Vec3> lines[] = {{beams->lineF.get(), {0, 0, 3}},
                                                   {beams->lineB.get(), {0, 0, -3}},
                                                   {beams->lineL.get(), {-3, 0, 0}},
                                                   {beams->lineR.get(), {3, 0, 0}}};
    for (const auto& [line, end] : lines) {
        ASSERT_NE(line, nullptr);
        ASSERT_EQ(line->positions.size(), 2u);
        expect_near(line->positions[0], o);
        expect_near(line->positions[1], o + end);
    }
    expect_near(beams->beamEndF->position(), o + Vec3{0, 0, 3});
    expect_near(beams->beamStartR->position(), o);
    EXPECT_FALSE(yard.over().playerDead);
}

TEST(C4Bomb, ABeamKillsAGuardAfterAFifthOfASecondButNotWithoutItsSideHits) {
    BombYard yard;
    wall_in(yard, 0.8f);  // the side rays along +Z pass the narrow north wall
    GameObject& north = yard.guard({0, 0, 2});
    GameObject& south = yard.guard({0, 0, -2});
    SpecialBombController* fuse = yard.drop_c4();
    yard.put_player({2.5f, 0, 2.5f});
    BomberController* beams = fuse->BomberControllerScript.get();
    yard.until([&] { return beams->enabled(); }, 120);
    yard.run.frames(2);  // the beams' first frame, then the guard's sphere is off
    EXPECT_FALSE(south.get_component<SphereCollider>()->enabled());
    EXPECT_FALSE(BombYard::dead(south)) << "the hit guard keeps going for 0.2 s";
    yard.run.frames(12);
    EXPECT_TRUE(BombYard::dead(south));
    std::vector<BoxCollider*> boxes;
    south.find("Corpse")->get_components(boxes);
    ASSERT_EQ(boxes.size(), 2u) << "a new box is added to the first child";
    EXPECT_EQ(boxes[1]->size, boxes[0]->size) << "shaped as the corpse's own box";
    const float lying = south.position().y;
    yard.run.frames(30);
    EXPECT_NEAR(south.position().y, lying, 0.05f) << "the body stays on the floor";
    EXPECT_TRUE(north.get_component<SphereCollider>()->enabled());
    EXPECT_FALSE(BombYard::dead(north));
    EXPECT_TRUE(beams->lineF->positions.empty()) << "the forward beam never fired, so never drew";
}

// In a beam's line, standing on the bomb included (every ray starts inside the body),
// the player turns grey and dies; its C4 trigger alone counts as the player too.
TEST(C4Bomb, ThePlayerInABeamTurnsGreyAndDies) {
    struct Case {
        const char* what;
        Vec3 at;
        bool body_off;
    } cases[] = {{"in the right-hand line", {2.5f, 0, 0}, false},
                 {"standing still on the bomb", {0, 0, 0}, false},
                 {"by the C4 trigger alone", {-2.5f, 0, 0}, true}};
    for (const auto& c : cases) {
        BombYard yard;
        wall_in(yard);
        SpecialBombController* fuse = yard.drop_c4();
        yard.put_player(c.at);
        if (c.body_off) {
            // Only the C4 trigger left in the beam's way: no box, no run or crouch volume.
            yard.player().get_component<Rigidbody>()->set_kinematic(true);  // held up without its box
            yard.player().get_component<BoxCollider>()->set_enabled(false);
            for (const char* part : {"PlayerRunTrigger", "PlayerCrouchTrigger"}) yard.player().find(part)->set_active(false);
        }
        BomberController* beams = fuse->BomberControllerScript.get();
        yard.until([&] { return beams->enabled(); }, 120);
        yard.run.frames(2);
        EXPECT_TRUE(yard.over().playerDead) << c.what;
        Color skin = yard.over().PlayerSkin->body;
        EXPECT_EQ(skin, (Color{0.5f, 0.5f, 0.5f, 1})) << c.what;
    }
}

// The forward and backward beams need their side rays, 0.65 m to either side along world
// X, to meet something too: a north wall 1.2 m wide is missed by them, one 1.4 m is not.
TEST(C4Bomb, TheSideRaysStand0_65MetresToEitherSide) {
    struct Case {
        float north_width;
        bool guard_dies;
    } cases[] = {{1.2f, false}, {1.4f, true}};
    for (const auto& c : cases) {
        BombYard yard;
        wall_in(yard, c.north_width);
        GameObject& north = yard.guard({0, 0, 2});
        SpecialBombController* fuse = yard.drop_c4();
        yard.put_player({2.5f, 0, 2.5f});
        BomberController* beams = fuse->BomberControllerScript.get();
        yard.until([&] { return beams->enabled(); }, 120);
        yard.run.frames(20);
        EXPECT_EQ(BombYard::dead(north), c.guard_dies) << c.north_width;
    }
}

TEST(C4Bomb, TheBombAndItsBeamsAreGone2_6SecondsAfterArming) {
    BombYard yard;
    wall_in(yard);
    SpecialBombController* fuse = yard.drop_c4();
    yard.put_player({2.5f, 0, 2.5f});
    Ref<GameObject> bomb = fuse->object();
    BomberController* beams = fuse->BomberControllerScript.get();
    yard.until([&] { return beams->enabled(); }, 120);
    yard.run.frames(1);
    Ref<GameObject> parts[] = {beams->beamF, beams->beamStartB, beams->beamEndL, beams->beamR};
    long armed = yard.sound_frames("BombBeepSound").at(0);
    int gone = yard.until([&] { return !bomb; }, 200);
    ASSERT_GE(gone, 0);
    EXPECT_NEAR(yard.frame() - armed, 156, 2);  // 2.6 s
    for (auto& p : parts) EXPECT_FALSE(p);
}

// While the beams fire, the dump shows both of the bomb's components with their fields,
// the beams' objects among them.
TEST(C4Bomb, TheDumpShowsTheFuseAndTheBeamsFields) {
    BombYard yard;
    wall_in(yard);
    SpecialBombController* fuse = yard.drop_c4();
    yard.put_player({2.5f, 0, 2.5f});
    BomberController* beams = fuse->BomberControllerScript.get();
    yard.until([&] { return beams->enabled(); }, 120);
    yard.run.frames(2);
    const std::string json = dump_world_json(yard.run.world());
    const std::size_t fuse_at = json.find("\"SpecialBombController\"");
    ASSERT_NE(fuse_at, std::string::npos);
    for (const char* field :
         {"\"BombCounting\": \"C4Bomb/Counting", "\"BomberControllerScript\": \"C4Bomb:BomberController\"", "\"expl\": true"})
        EXPECT_NE(json.find(field, fuse_at), std::string::npos) << field;
    const std::size_t beams_at = json.find("\"BomberController\"");
    ASSERT_NE(beams_at, std::string::npos);
    for (const char* field :
         {"\"layerMask\"", "\"beamLineRendererPrefab\": [", "\"templates/C4Beam.tpl\"", "\"beamStartPrefab\": [",
          "\"beamEndPrefab\": [", "\"beamStartF\": \"", "\"beamEndB\": \"", "\"beamL\": \"", "\"lineR\": \"",
          "\"beamEndOffset\": 1", "\"textureScrollSpeed\": 8", "\"textureLengthScale\": 3",
          "\"GameOverFunctionScript\": \"Player"})
        EXPECT_NE(json.find(field, beams_at), std::string::npos) << field;
}

}  // namespace
}  // namespace qs::game
