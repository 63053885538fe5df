#include "game/bombs/BombPlacingController.h"
#include "game/level/GameManager.h"
#include "tests/game/bombs/bomb_yard.h"

namespace qs::game {
namespace {

using testing::BombYard;

int bombs_in_play(World& w) {
    std::vector<BombController*> simple;
    std::vector<SpecialBombController*> c4;
    w.find_components(simple);
    w.find_components(c4);
    return static_cast<int>(simple.size() + c4.size());
}

// However a placement is reached, an empty count places nothing and stays at 0 (or
// where it was, if a save already held less).
TEST(BombPlacement, AnEmptyCountPlacesNothingWhicheverWayItIsReached) {
    struct Case {
        const char* key;
        int stored;
        const char* how;
    } cases[] = {
        {"totalbomb1_inhand", 0, "button"}, {"totalbomb1_inhand", 0, "key"}, {"totalbomb1_inhand", 0, "call"},
        {"totalbomb1_inhand", -2, "call"},  {"c4bombinhand", 0, "button"},   {"c4bombinhand", 0, "key"},
        {"c4bombinhand", 0, "call"},        {"c4bombinhand", -1, "call"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.key << " " << c.stored << " by " << c.how);
        BombYard yard;
        yard.run.settings().set_int(c.key, c.stored);
        bool simple = std::string(c.key) == "totalbomb1_inhand";
        auto* placer = yard.player().get_component<BombPlacingController>();
        std::string how = c.how;
        if (how == "button") {
            // The counter turns the button off; a click on it does nothing.
            if (auto* gm = GameManager::Instance.get()) gm->UpdateInHandObjects();
            EXPECT_FALSE(yard.run.click(simple ? "SimpleBomb" : "C4Bomb"));
        } else if (how == "key") {
            yard.run.runner().press_key(simple ? "B" : "C");
        } else if (simple) {
            placer->PlaceBombOnGround();
        } else {
            placer->PlaceBombWithMaxRangeOnGround();
        }
        yard.run.frames(2);
        EXPECT_EQ(bombs_in_play(yard.run.world()), 0);
        EXPECT_EQ(yard.run.setting(c.key, 99), c.stored);
    }
}

TEST(BombPlacement, TheKeysGoThroughTheButtons) {
    BombYard yard;
    yard.run.runner().press_key("B");
    yard.run.runner().press_key("C");
    yard.run.frames(1);
    EXPECT_EQ(yard.run.setting("totalbomb1_inhand"), 9);
    EXPECT_EQ(yard.run.setting("c4bombinhand"), 4);
    EXPECT_EQ(bombs_in_play(yard.run.world()), 2);
    EXPECT_TRUE(yard.run.traced("\"kind\":\"click\",\"name\":\"SimpleBomb\""));
    EXPECT_EQ(GameManager::Instance.get()->bomb1InHandText->text, "C1_Bomb =  9");
}

// On a carrier away from the origin, both kinds drop where the player stands in the world
// (not at the carrier-local point), and a placed bomb leaves after 3.5 s.
TEST(BombPlacement, BothKindsDropWhereThePlayerStandsOnACarrierAndLeaveAfter3_5s) {
    BombYard yard;
    GameObject& carrier = yard.run.world().create_object("Carrier");
    carrier.set_position(BombYard::kOrigin + Vec3{3, 0, 0});
    yard.player().set_parent(&carrier);
    yard.put_player({3, 0, 1});  // local (0, 0, 1)
    auto* placer = yard.player().get_component<BombPlacingController>();
    placer->PlaceBombOnGround();
    placer->PlaceBombWithMaxRangeOnGround();
    std::vector<BombController*> simple;
    std::vector<SpecialBombController*> c4;
    yard.run.world().find_components(simple);
    yard.run.world().find_components(c4);
    ASSERT_EQ(simple.size(), 1u);
    ASSERT_EQ(c4.size(), 1u);
    for (Vec3 p : {simple[0]->object().position(), c4[0]->object().position()}) {
        EXPECT_NEAR(p.x, BombYard::kOrigin.x + 3, 1e-3f);
        EXPECT_NEAR(p.y, 1, 1e-3f);
        EXPECT_NEAR(p.z, BombYard::kOrigin.z + 1, 1e-3f);
    }
    // Stepped away before the first physics step, the player never arms the simple bomb;
    // the placer removes it at 3.5 s.
    yard.put_player({5, 0, -2});
    Ref<GameObject> left = simple[0]->object();
    yard.run.frames(208);
    EXPECT_TRUE(left);
    EXPECT_FALSE(simple[0]->IsBombReady);
    yard.run.frames(3);
    EXPECT_FALSE(left);
}

}  // namespace
}  // namespace qs::game
