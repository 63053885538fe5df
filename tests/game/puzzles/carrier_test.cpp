// Riding a carrier: the player boards its block, moves with it, and steps off back to
// the parent it had.

#include <cmath>

#include "game/level/GameOverController.h"
#include "game/puzzles/BusCubeForPlayer.h"
#include "tests/game/room_scene.h"

namespace qs::game {
namespace {

using testing::Room;

const char* kCarrier = R"(
object Carrier {
    position = (5, 0, 5)
    object Deck {
        position = (0, 0.1, 0)
        BoxCollider { size = (2, 0.2, 2) }
        BusCubeForPlayer { }
    }
}
)";

struct Case {
    const char* name;
    const char* player;
    const char* parent_path;  // where the player returns; "" for the top of the scene
};

class CarrierRide : public ::testing::TestWithParam<Case> {};

TEST_P(CarrierRide, CarriesThePlayerAndGivesBackItsParent) {
    const Case& c = GetParam();
    Room room(std::string(kCarrier) + c.player);
    ASSERT_TRUE(room.ok());
    GameObject* player = room.world().find_with_tag("Player");
    ASSERT_NE(player, nullptr);
    GameObject* before = player->parent();
    auto& deck = room.get<BusCubeForPlayer>("Carrier/Deck");
    // Dropped onto the deck, it boards.
    player->set_position({5, 0.3f, 5});
    ASSERT_GE(room.until([&] { return deck.riding(); }, 1), 0);
    EXPECT_EQ(player->parent(), &room.at("Carrier"));
    EXPECT_EQ(deck.TempPlayerParent.get(), before);
    // The carrier slides 3 m east and the player with it.
    GameObject& carrier = room.at("Carrier");
    for (int i = 1; i <= 60; ++i) {
        carrier.set_position({5 + 3.0f * i / 60, 0, 5});
        room.frames(1);
    }
    EXPECT_NEAR(player->position().x, 8, 0.05f);
    EXPECT_NEAR(player->position().z, 5, 0.05f);
    EXPECT_EQ(player->parent(), &carrier);
    // Stepping off, it is back where it was in the hierarchy.
    player->set_position({-5, 0, -5});
    ASSERT_GE(room.until([&] { return !deck.riding(); }, 1), 0);
    EXPECT_EQ(player->parent(), before);
    if (*c.parent_path) EXPECT_EQ(player->parent(), &room.at(c.parent_path));
    else EXPECT_EQ(player->parent(), nullptr);
    EXPECT_NEAR(player->position().x, -5, 0.05f);
}

INSTANTIATE_TEST_SUITE_P(
    Parents, CarrierRide,
    ::testing::Values(
        Case{"UnderAnObject", "object Holder { instance \"templates/Player.tpl\" as Player { position = (-5, 0, -5) } }\n",
             "Holder"},
        // Boarding from the top of the scene returns it to the top.
        Case{"AtTheTopOfTheScene", "instance \"templates/Player.tpl\" as Player { position = (-5, 0, -5) }\n", ""}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace qs::game

namespace qs::game {
namespace {

// Water over a gap: walking in drowns, riding the carrier across does not.
const char* kRiver = R"(
object River {
    position = (8, 0, 0)
    BoxCollider { isTrigger = true center = (0, -0.25, 0) size = (4, 1.5, 6) }
    DrowningWater { }
}
instance "templates/Carrier.tpl" as Ferry { position = (5, 0, 0) at "Raft" { TweenAnimation { to = (6, 0, 0) duration = 3 } } }
instance "templates/Player.tpl" as Player { position = (3, 0, 0) }
)";

TEST(DrowningWater, DrownsAWalkerAndSparesARider) {
    struct Case {
        const char* name;
        Vec3 drop;  // where the player is put down
        bool drowns;
    } cases[] = {{"OnTheWater", {8, 0, 2.2f}, true}, {"OnTheRaft", {5, 0.3f, 0}, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testing::Room room(kRiver);
        ASSERT_TRUE(room.ok());
        room.put_player(c.drop);
        room.seconds(4);
        auto& over = room.get<GameOverController>(c.drowns ? "Player" : "Ferry/Raft/Player");
        EXPECT_EQ(over.playerDead, c.drowns);
        if (c.drowns) EXPECT_EQ(over.DeathCause, "DROWNED!");
        else EXPECT_GT(over.object().position().x, 9) << "carried across";
    }
}

}  // namespace
}  // namespace qs::game
