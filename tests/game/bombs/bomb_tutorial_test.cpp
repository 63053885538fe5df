// The bomb lessons: bombs held while the lesson runs, set off once from its spot, and
// the hold gone with the lesson's scene.

#include <cstdio>
#include <string>

#include "engine/core/log.h"
#include "game/bombs/BombPlacingTutorial.h"
#include "game/core/GlobalStringsContainer.h"
#include "tests/game/bombs/bomb_yard.h"
#include "tests/game/game_fixture.h"

namespace qs::game {
namespace {

using testing::BombYard;
using G = GlobalStringsContainer;

// The lesson's spot, 6 m north of the yard's origin.
GameObject& spot(BombYard& yard, const char* name) {
    GameObject& o = yard.run.world().create_object(name);
    o.set_position(BombYard::kOrigin + Vec3{0, 1, 6});
    o.add_component<BoxCollider>().set_trigger(true);
    o.add_component<BombPlacingTutorial>();
    return o;
}

bool held() { return G::SimpleBombTutorial_PREF && G::c4BombTutorial_PREF; }
bool free_() { return !G::SimpleBombTutorial_PREF && !G::c4BombTutorial_PREF; }

struct Lesson {
    const char* spot;
    const char* bomb;
};

class ABombLesson : public ::testing::TestWithParam<Lesson> {};

// Touching the bomb while the lesson runs lights nothing; the spot lights it, once,
// wherever the player stands; the beams of a C4 follow 1.3 s after.
TEST_P(ABombLesson, HoldsTheBombUntilTheSpotThenSetsItOffOnce) {
    const Lesson& l = GetParam();
    BombYard yard;
    GameObject& bomb = yard.place(l.bomb, {0, 1, -6});
    GameObject& lesson = spot(yard, l.spot);
    EXPECT_TRUE(held()) << "on as soon as the lesson is";
    yard.run.frames(2);

    yard.put_player({0, 0, -6});
    yard.run.seconds(1);
    EXPECT_EQ(yard.plays("BombBeepSound"), 0) << "touched during the lesson, it stays still";
    if (auto* simple = bomb.get_component<BombController>()) {
        EXPECT_FALSE(simple->IsBombReady);
    }

    yard.put_player({0, 0, 0});
    yard.run.frames(2);
    yard.put_player({0, 0, 6});
    yard.run.frames(3);
    EXPECT_TRUE(free_());
    EXPECT_EQ(yard.plays("BombBeepSound"), 1) << "the fuse starts at once";
    if (auto* c4 = bomb.get_component<SpecialBombController>()) {
        EXPECT_TRUE(c4->expl);
        yard.run.seconds(1.35);
        EXPECT_TRUE(c4->BomberControllerScript->enabled()) << "the beams 1.3 s after";
    } else {
        EXPECT_TRUE(bomb.get_component<BombController>()->IsBombReady);
        yard.run.seconds(1.35);
    }
    EXPECT_FALSE(yard.over().playerDead) << "far from the bomb at the blast";

    // Reached again, it sets off nothing new.
    yard.put_player({0, 0, 0});
    yard.run.frames(3);
    yard.put_player({0, 0, 6});
    yard.run.seconds(1);
    EXPECT_EQ(yard.plays("BombBeepSound"), 4);
    EXPECT_EQ(yard.plays("BombBlastSound"), 1);
    yard.run.world().destroy(lesson);
    yard.run.frames(1);
}

INSTANTIATE_TEST_SUITE_P(Kinds, ABombLesson,
                         ::testing::Values(Lesson{"SimpleBombTutorial", "templates/SimpleBomb.tpl"},
                                           Lesson{"c4BombTutorial", "templates/C4Bomb.tpl"}),
                         [](const auto& info) { return std::string(info.param.spot); });

// A lesson whose kind of bomb is not in the scene: one warning at its spot, however often
// reached, and the hold goes there (the player's own bombs arm again).
TEST(ABombLessonWithoutItsBomb, WarnsOnceAndSetsOffNothing) {
    BombYard yard;
    GameObject& other = yard.place("templates/SimpleBomb.tpl", {0, 1, -6});
    spot(yard, "c4BombTutorial");
    yard.run.frames(2);
    LogCapture log;
    for (int i = 0; i < 2; ++i) {
        yard.put_player({0, 0, 6});
        yard.run.frames(3);
        yard.put_player({0, 0, 0});
        yard.run.frames(3);
    }
    int warnings = 0;
    for (const auto& line : log.lines())
        if (line.level == LogLevel::warning && line.text.find("c4BombTutorial") != std::string::npos) ++warnings;
    EXPECT_EQ(warnings, 1);
    EXPECT_TRUE(free_());
    EXPECT_FALSE(other.get_component<BombController>()->IsBombReady) << "the other kind is not its bomb";
    EXPECT_EQ(yard.plays("BombBeepSound"), 0);
}

// The lesson's button pressed on its spot (the spot comes on round the player, the bomb
// drops at their feet): not yet reached, so the bomb waits and the player lives; stepping
// off and back on sets it off. So whether the spot comes on for the first time or again,
// after it has found its bomb.
TEST_P(ABombLesson, DroppedOnItsSpotTheBombWaitsUntilThePlayerStepsOffAndBack) {
    const Lesson& l = GetParam();
    for (bool again : {false, true}) {
        SCOPED_TRACE(again ? "on again" : "on for the first time");
        BombYard yard;
        GameObject& on = spot(yard, l.spot);
        if (again) yard.run.frames(2);  // it has been on once and found its bomb
        on.set_active(false);
        yard.run.frames(2);
        yard.put_player({0, 0, 6});
        yard.run.frames(2);
        on.set_active(true);
        on.get_component<BombPlacingTutorial>()->DropLessonBomb();
        yard.run.seconds(2);
        EXPECT_TRUE(held());
        EXPECT_EQ(yard.plays("BombBeepSound"), 0);
        EXPECT_FALSE(yard.over().playerDead);
        yard.put_player({3, 0, 0});
        yard.run.frames(3);
        yard.put_player({0, 0, 6});
        yard.run.frames(3);
        EXPECT_TRUE(free_());
        EXPECT_EQ(yard.plays("BombBeepSound"), 1);
        yard.run.world().destroy(on);
        yard.run.frames(1);
    }
}

// Leaving a lesson before its spot must not leave later levels' bombs held.
TEST(ABombLessonLeftEarly, ReleasesTheBombsWithItsScene) {
    {
        BombYard yard;
        yard.place("templates/SimpleBomb.tpl", {0, 1, -6});
        spot(yard, "SimpleBombTutorial");
        yard.run.frames(2);
        ASSERT_TRUE(held());
        ASSERT_TRUE(yard.run.world().open_scene_now("GamePlay"));
        EXPECT_TRUE(free_()) << "the lesson went with its scene";
    }
    EXPECT_TRUE(free_());
    BombYard later;
    BombController* bomb = later.drop_simple();
    ASSERT_NE(bomb, nullptr);
    EXPECT_TRUE(bomb->IsBombReady) << "a later bomb arms at the player's touch";
}

// While a lesson's own bomb button shows, the bomb key presses it: its bomb comes free.
// Once it has gone, the key presses the bomb button of the head-up display again.
TEST(ABombLessonsButton, TakesTheBombKeyFirst) {
    struct Case {
        int stage;
        const char* key;
        const char* lesson_button;
        const char* hud_button;
        const char* count;
    } cases[] = {{38, "B", "SimpleBombLesson", "SimpleBomb", "totalbomb1_inhand"},
                 {39, "C", "C4BombLesson", "C4Bomb", "c4bombinhand"}};
    for (const auto& c : cases) {
        testing::GameRun run("GamePlay", c.stage);
        ASSERT_TRUE(run.ok());
        run.frames(2);
        const int in_hand = run.setting(c.count);
        char drop[48];
        std::snprintf(drop, sizeof drop, "Levels/Level %02d/Tutorial/Steps/Drop", c.stage);
        ASSERT_TRUE(run.find(drop)) << drop;
        run.find(drop)->set_active(true);
        run.runner().press_key(c.key);
        run.frames(2);
        EXPECT_TRUE(run.traced(std::string(R"("kind":"click","name":")") + c.lesson_button + "\"")) << c.key;
        EXPECT_EQ(run.setting(c.count), in_hand) << "a lesson's bomb is not taken from the count";
        EXPECT_FALSE(run.active(drop));
        run.runner().press_key(c.key);
        run.frames(2);
        EXPECT_TRUE(run.traced(std::string(R"("kind":"click","name":")") + c.hud_button + "\"")) << c.key;
        EXPECT_EQ(run.setting(c.count), in_hand - 1);
    }
}

}  // namespace
}  // namespace qs::game
