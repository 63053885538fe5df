/*
 * Drives real bomb objects in a simulated yard, a frame at a time, and checks what they do to the
 * player, the guards and the recorded sounds. A test drops or places a bomb, moves bodies by
 * setting their positions, steps frames and then compares the outcome, often as frame numbers
 * counted from the first beep. The order matters: a dropped bomb lands under the player and arms
 * there, so the player is moved out of reach only afterwards. Each test builds its own yard, but
 * the tutorial flag is static and has to be put back by hand.
 */
#include "engine/core/log.h"
#include "engine/core/scene_file.h"
#include "game/bombs/BombController.h"
#include "engine/gfx/gfx.h"
#include "game/core/GlobalStringsContainer.h"
#include "tests/game/bombs/bomb_yard.h"

namespace qs::game {
namespace {

using testing::BombYard;

TEST(SimpleBomb, CountsOneToFourWithBeepsThenBlastsAt1_3AndTheMusicComesBack) {
    BombYard yard;
    BombController* bomb = yard.drop_simple();
    ASSERT_NE(bomb, nullptr);
    EXPECT_EQ(yard.run.setting("totalbomb1_inhand"), 9);
    ASSERT_TRUE(bomb->IsBombReady) << "dropped where the player stands, it arms at once";
    // A Ref turns false once its object is destroyed, so the loop can test it before reading
    // through the raw bomb pointer.
    Ref<GameObject> body = bomb->object();
    // The frames at which each digit first shows.
    long armed = yard.sound_frames("BombBeepSound").at(0);
    std::vector<std::pair<std::string, long>> digits;
    // Ninety frames run past the blast at frame 78 but end well before the bomb is removed at
    // about 180.
    for (int i = 0; i < 90 && body; ++i) {
        const std::string& shown = bomb->BombCounting->text;
        // An entry is added only when the text changes, so a digit that flickered back would make
        // a fifth entry and fail the count below.
        if (digits.empty() || digits.back().first != shown) digits.emplace_back(shown, yard.frame());
        yard.run.frames(1);
    }
    ASSERT_EQ(digits.size(), 4u);
    const char* want[] = {"1", "2", "3", "4"};
    const long at[] = {0, 24, 48, 66};  // 0, 0.4, 0.8 and 1.1 s at 60 frames a second
    std::vector<long> beeps = yard.sound_frames("BombBeepSound");
    ASSERT_EQ(beeps.size(), 4u);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(digits[static_cast<std::size_t>(i)].first, want[i]);
        EXPECT_NEAR(digits[static_cast<std::size_t>(i)].second - armed, at[i], 1) << want[i];
        EXPECT_NEAR(beeps[static_cast<std::size_t>(i)] - armed, at[i], 1) << want[i];
    }
    std::vector<long> blast = yard.sound_frames("BombBlastSound");
    ASSERT_EQ(blast.size(), 1u);
    EXPECT_NEAR(blast[0] - armed, 78, 1);  // 1.3 s
    auto stops = yard.frames_of({"\"op\":\"stop\"", "\"name\":\"GamePlayMusic\""});
    auto starts = yard.frames_of({"\"op\":\"play\"", "\"name\":\"GamePlayMusic\""});
    // Only the last stop and the last start are compared, so music changes made before the bomb
    // armed do not disturb the check.
    ASSERT_FALSE(stops.empty());
    EXPECT_EQ(stops.back(), armed);
    ASSERT_FALSE(starts.empty());
    EXPECT_EQ(starts.back(), blast[0]);
    EXPECT_FALSE(bomb->BombCounting->object().active_self()) << "the digits go with the blast";
    // Standing on it the whole time, the player is caught in the blast.
    EXPECT_TRUE(yard.over().playerDead);
}

TEST(SimpleBomb, LeavingTheRangeBeforeTheBlastSavesThePlayer) {
    // What decides is where the player is at the blast, 1.3 s in. Leaving at 1.25 s, three frames
    // before it, still saves; leaving at 0.3 s and returning at 1.0 s does not.
    struct Case {
        double leave_at, back_at;  // seconds after arming; negative: never
        bool dies;
    } cases[] = {{0.5, -1, false}, {1.25, -1, false}, {0.3, 1.0, true}, {-1, -1, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "leave " << c.leave_at << " back " << c.back_at);
        BombYard yard;
        BombController* bomb = yard.drop_simple();
        for (int f = 1; f <= 100; ++f) {
            double t = f / 60.0;
            // The half-frame window picks a single frame for each time: 0.5 s matches only f = 30,
            // and 1.25 s only f = 75. The move is made before that frame is stepped.
            if (c.leave_at >= 0 && std::fabs(t - c.leave_at) < 0.5 / 60) yard.put_player({6, 0, 0});
            if (c.back_at >= 0 && std::fabs(t - c.back_at) < 0.5 / 60) yard.put_player({0, 0, 0});
            yard.run.frames(1);
        }
        EXPECT_EQ(yard.over().playerDead, c.dies);
        EXPECT_EQ(bomb->PlayerInBombRange, c.dies);
    }
}

TEST(SimpleBomb, AGuardThatTouchedTheRangeDiesLaterEvenAwayAndALateOneLives) {
    BombYard yard;
    GameObject& early = yard.guard({8, 0, 0});
    GameObject& late = yard.guard({-8, 0, 0});
    BombController* bomb = yard.drop_simple();
    yard.put_player({0, 0, 6});  // out of range: this test is about the guards
    yard.run.frames(12);
    early.set_position(BombYard::kOrigin + Vec3{1, 0, 0});
    // until answers with a negative number if the condition never held within the given frames,
    // hence the check that follows.
    int touched = yard.until([&] { return !bomb->Enemy.empty(); }, 5);
    ASSERT_GE(touched, 0);
    long first_contact = yard.frame();
    // Six frames in range are far fewer than the 66 the kill takes. The guard is gone long before
    // it dies, which shows that contact is remembered and that leaving does not cancel it.
    yard.run.frames(6);
    early.set_position(BombYard::kOrigin + Vec3{8, 0, 0});  // walks off
    int died = yard.until([&] { return BombYard::dead(early); }, 120);
    EXPECT_NEAR(yard.frame() - first_contact, 66, 1) << "1.1 s after the first contact";
    EXPECT_GE(died, 0);
    // With its AI and its agent both off, nothing steers the body any more, and the corpse's own
    // box takes over.
    EXPECT_FALSE(early.get_component<EnemyAI>()->enabled());
    EXPECT_FALSE(early.get_component<NavMeshAgent>()->enabled());
    EXPECT_TRUE(early.find("Corpse")->get_component<BoxCollider>()->enabled());
    EXPECT_EQ(early.get_component<EnemyAI>()->Speed, 0);
    // A guard that first comes into range after the kill has gone by survives this bomb.
    late.set_position(BombYard::kOrigin + Vec3{-1, 0, 0});
    // The four seconds below outlast the 3.5 s after which a dead guard is destroyed, so the plain
    // reference to it would dangle. The Refs can still be asked.
    Ref<GameObject> late_ref = late;
    Ref<GameObject> early_ref = early;
    yard.run.seconds(4);
    EXPECT_TRUE(late_ref);
    EXPECT_FALSE(BombYard::dead(*late_ref));
    EXPECT_FALSE(early_ref) << "the dead guard is removed 3.5 s after it fell";
}

// After the blast the spot is harmless: a guard walking in while the bomb still stands
// (it is removed up to 1.7 s later) is not marked and lives.
TEST(SimpleBomb, AGuardWalkingInAfterTheBlastLives) {
    BombYard yard;
    GameObject& g = yard.guard({8, 0, 0});
    BombController* bomb = yard.drop_simple();
    yard.put_player({0, 0, 6});
    Ref<GameObject> body = bomb->object();
    // The wait ends at the blast's sound, so the guard's walk is timed from the blast itself and
    // not from the drop.
    ASSERT_GE(yard.until([&] { return !yard.sound_frames("BombBlastSound").empty(); }, 90), 0);
    yard.run.frames(12);
    ASSERT_TRUE(body) << "the bomb still stands 0.2 s after its blast";
    g.set_position(BombYard::kOrigin + Vec3{0.5f, 0, 0});
    // Three seconds is 180 frames, well over the 66 between contact and death, so a guard that had
    // been marked would have fallen by now.
    yard.run.seconds(3);
    // The bomb may be destroyed by this time, and its list can be read only while the object
    // exists.
    EXPECT_TRUE(body ? bomb->Enemy.empty() : true);
    EXPECT_FALSE(BombYard::dead(g));
    EXPECT_TRUE(g.get_component<EnemyAI>()->enabled());
}

// Two guards that fall where they pass each other both lie where they fell.
TEST(SimpleBomb, TwoGuardsFelledSideBySideStayOnTheFloor) {
    BombYard yard;
    GameObject& a = yard.guard({0.8f, 0, 0});
    GameObject& b = yard.guard({1.0f, 0, 0.1f});
    yard.drop_simple();
    yard.put_player({0, 0, 6});
    // Held side by side (their agents would step apart) until the bomb takes them.
    const Vec3 at_a = a.position(), at_b = b.position();
    // The condition also pins both guards each time it is evaluated. Once both are dead the
    // pinning stops, and physics alone decides where the bodies end up.
    ASSERT_GE(yard.until([&] {
        a.set_position(at_a);
        b.set_position(at_b);
        return BombYard::dead(a) && BombYard::dead(b);
    }, 120), 0);
    // The bodies lie about 0.22 m apart, and this gives their boxes time to push each other. A
    // shift of more than 0.05 m along X, or a sinking or rising body, fails.
    yard.run.seconds(1.5);
    for (GameObject* g : {&a, &b}) {
        EXPECT_NEAR(g->position().y, at_a.y, 0.05f) << g->name();
        EXPECT_NEAR(g->position().x, (g == &a ? at_a : at_b).x, 0.05f) << g->name() << ": pushed aside";
    }
}

TEST(SimpleBomb, ASleepingGuardLosesItsSleepSign) {
    BombYard yard;
    GameObject& g = yard.guard({1, 0, 0});
    g.set_tag("SleepingEnemy");
    g.get_component<EnemyAI>()->SleepBuzZ->set_active(true);
    yard.drop_simple();
    yard.put_player({0, 0, 6});
    // The guard stands within the 1.5 m reach from the start, so 90 frames cover the 1.1 s to its
    // death yet end before its body is removed.
    yard.run.seconds(1.5);
    EXPECT_TRUE(BombYard::dead(g));
    EXPECT_FALSE(g.get_component<EnemyAI>()->SleepBuzZ->active_self());
}

TEST(SimpleBomb, TheBombIsGoneThreeSecondsAfterItsRangeGrew) {
    BombYard yard;
    BombController* bomb = yard.drop_simple();
    Ref<GameObject> body = bomb->object();
    auto* sphere = body->get_component<SphereCollider>();
    EXPECT_FLOAT_EQ(sphere->radius, 0.6f);
    ASSERT_TRUE(bomb->BombRangeParticle->active_self());
    EXPECT_FLOAT_EQ(bomb->BombRangeParticle->get_component<RingRenderer>()->radius, 1.5f) << "the blast's reach, 0.6 at scale 2.5";
    // Three seconds is 180 frames: the bomb must stand at 178 and be gone by 182. This is earlier
    // than the 3.5 s at which the placer removes a bomb that never armed.
    yard.run.frames(178);
    EXPECT_TRUE(body);
    yard.run.frames(4);
    EXPECT_FALSE(body);
}

// The tutorial holds a bomb unarmed and blind to the player.
TEST(SimpleBomb, WhileTheTutorialFlagIsSetTheBombNeitherArmsNorSeesThePlayer) {
    BombYard yard;
    // Set before the drop, because a bomb dropped under the player would otherwise arm at once.
    GlobalStringsContainer::SimpleBombTutorial_PREF = true;
    BombController* bomb = yard.drop_simple();
    yard.run.seconds(2);
    // The flag outlives the yard and would keep bombs in later tests from arming. No fatal
    // assertion stands before this line, so it is not skipped by a failed check.
    GlobalStringsContainer::SimpleBombTutorial_PREF = false;
    EXPECT_FALSE(bomb->IsBombReady);
    EXPECT_FALSE(bomb->PlayerInBombRange);
    EXPECT_TRUE(yard.sound_frames("BombBeepSound").empty());
    EXPECT_FALSE(yard.over().playerDead);
}

// A bomb of either kind built without its digits' text is an authoring error: it still
// counts down and goes off, and says what is missing once.
TEST(Bombs, WithoutTheirTextTheyStillGoOffAndSaySoOnce) {
    struct Case {
        const char* tpl;
        const char* said;
    } cases[] = {{"templates/SimpleBomb.tpl", "Bomb '"}, {"templates/C4Bomb.tpl", "C4 bomb '"}};
    for (const Case& c : cases) {
        BombYard yard;
        LogCapture log;
        // Placed away from the player, the bomb cannot arm before its text has been taken away;
        // moving the player onto it then starts the countdown.
        GameObject& bomb = yard.place(c.tpl, {6, 1, 6});
        if (auto* simple = bomb.get_component<BombController>()) simple->BombCounting = {};
        if (auto* c4 = bomb.get_component<SpecialBombController>()) c4->BombCounting = {};
        yard.put_player({6, 0, 6});
        yard.run.seconds(1.5);
        EXPECT_EQ(yard.sound_frames("BombBlastSound").size(), 1u) << c.tpl;
        int lines = 0;
        // The message must begin with the prefix, which keeps the two kinds apart. A complaint for
        // each of the digits would give more than the one line allowed.
        for (const auto& line : log.lines())
            if (line.text.rfind(c.said, 0) == 0 && line.text.find("has no BombCounting text") != std::string::npos) ++lines;
        EXPECT_EQ(lines, 1) << c.tpl;
    }
}

TEST(SimpleBomb, TheDumpShowsTheBombsFields) {
    BombYard yard;
    yard.drop_simple();
    // Dumped straight after the drop, while the bomb is armed. Fields whose value is not fixed
    // here, such as PlayerInBombRange, are matched by their key alone.
    std::string json = dump_world_json(yard.run.world());
    for (const char* field : {"\"IsBombReady\": true", "\"PlayerInBombRange\": ", "\"ExplosionParticle\": \"templates/",
                              "\"BombRangeParticle\": \"SimpleBomb/Range\"", "\"BombCounting\": \"SimpleBomb/Counting",
                              "\"Enemy\": [", "\"dEnemy\": [", "\"isenemyDead\": false", "\"isDragonenemyDead\": false",
                              "\"expl\": true"})
        EXPECT_NE(json.find(field), std::string::npos) << field;
}

}  // namespace
}  // namespace qs::game
