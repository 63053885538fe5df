// The zombie button: pressed once, it releases its zombies one by one to the zombie music.

#include "engine/anim/tween_animation.h"
#include "engine/core/log.h"
#include "engine/nav/nav_mesh_builder.h"
#include "engine/nav/nav_mesh_source.h"
#include "game/hazards/EnemyAI.h"
#include "game/hazards/ZombiesTrigger.h"
#include "tests/game/hazard_bench.h"

namespace qs::game {
namespace {

using testing::HazardYard;

// A button at the yard's origin, its zombies in graves 8 m north, the player beside it.
struct Graveyard : HazardYard {
    GameObject& button;
    std::vector<EnemyAI*> zombies;
    explicit Graveyard(int count) : button(place("templates/ZombieButton.tpl", {0, 0, 0})) {
        // Ground the zombies can walk, so that a chase takes the time it takes.
        GameObject& nav = run.world().create_object("GraveyardNav");
        nav.set_position(kOrigin);
        GameObject& ground = run.world().create_object("Ground", &nav);
        ground.set_local_position({0, -0.5f, 0});
        ground.add_component<BoxCollider>().set_size({40, 1, 40});
        ground.add_component<NavMeshSource>().kind = NavMeshSource::Kind::walkable;
        nav.add_component<NavMeshBuilder>();
        auto& trigger = *button.get_component<ZombiesTrigger>();
        for (int i = 0; i < count; ++i) {
            GameObject& z = place("templates/Zombie.tpl", {-3.0f + 3.0f * static_cast<float>(i), 0, 9});
            auto* ai = z.get_component<EnemyAI>();
            ai->Waypoints = {Ref<GameObject>(&z)};
            zombies.push_back(ai);
            trigger.Z_enemyAI_Parent.emplace_back(ai);
        }
        put_player({4, 0, -3});
        run.frames(2);
    }
    ZombiesTrigger& trigger() { return *button.get_component<ZombiesTrigger>(); }
    // Steps on the button; the frame of the press.
    long press() {
        put_player({0, 0, 0});
        for (int i = 0; i < 10 && !trigger().ZombieButtonPressed; ++i) run.frames(1);
        return frame();
    }
};

TEST(ZombieButton, ReleasesItsZombies1s4sAnd7sAfterThePressToTheZombieMusic) {
    Graveyard yard(3);
    for (EnemyAI* z : yard.zombies) ASSERT_FALSE(z->IsPlayerFollowing);
    const long pressed = yard.press();
    ASSERT_TRUE(yard.trigger().ZombieButtonPressed);
    EXPECT_EQ(yard.sound_frames("ZombieButtonPressedSound"), std::vector<long>{pressed});
    GameObject& cap = *yard.button.find("Cap");
    EXPECT_EQ(cap.local_scale(), (Vec3{1, 0.04f, 1})) << "the button is flattened";
    EXPECT_FALSE(yard.button.find("Skeleton")->get_component<TweenAnimation>()->is_playing());

    // Released one by one, 3 s apart from 1 s on, in the array's order.
    std::vector<long> released(3, -1);
    std::vector<bool> alerted(3, false);
    for (int f = 0; f < 10 * 60; ++f) {
        for (std::size_t i = 0; i < 3; ++i) {
            if (released[i] < 0 && yard.zombies[i]->IsPlayerFollowing) released[i] = yard.frame() - pressed;
            // Each comes for the player as an alerted guard does: the mark and the run.
            if (released[i] >= 0 && yard.zombies[i]->ExclamationMark->active_self() &&
                yard.zombies[i]->Speed == EnemyAI::kRun)
                alerted[i] = true;
        }
        yard.run.frames(1);
    }
    EXPECT_NEAR(released[0], 60, 1);
    EXPECT_NEAR(released[1], 240, 1);
    EXPECT_NEAR(released[2], 420, 1);
    auto zombie_music = yard.frames_of({"\"op\":\"play\"", "\"what\":\"music\"", "\"name\":\"ZombieBgMusic\""});
    auto calm_stopped = yard.frames_of({"\"op\":\"stop\"", "\"name\":\"GamePlayMusic\""});
    ASSERT_EQ(zombie_music.size(), 1u);
    EXPECT_NEAR(zombie_music[0] - pressed, 60, 1);
    ASSERT_FALSE(calm_stopped.empty());
    EXPECT_EQ(calm_stopped.back(), zombie_music[0]);
    EXPECT_EQ(alerted, std::vector<bool>(3, true));
    EXPECT_EQ(yard.plays("ZombieButtonPressedSound"), 1) << "standing on it does not press it again";
}

TEST(ZombieButton, WorksOnceAndWithNoZombiesStillSinksAndSwitchesTheMusic) {
    Graveyard yard(0);
    yard.press();
    yard.put_player({4, 0, -3});
    yard.run.frames(5);
    yard.put_player({0, 0, 0});
    yard.run.seconds(2);
    EXPECT_EQ(yard.plays("ZombieButtonPressedSound"), 1) << "a second step does nothing";
    EXPECT_EQ(yard.frames_of({"\"op\":\"play\"", "\"name\":\"ZombieBgMusic\""}).size(), 1u);
    EXPECT_EQ(yard.button.find("Cap")->local_scale(), (Vec3{1, 0.04f, 1}));
}

// The gameplay scene stops the zombie music as it opens, so it never outlives a level
// restarted from the pause panel; nor do the zombies still waiting their turn.
TEST(ZombieButton, ARestartOfTheLevelStopsTheZombieMusic) {
    Graveyard yard(3);
    yard.press();
    yard.run.seconds(2);
    yard.run.runner().press_key("Escape");
    yard.run.frames(1);
    ASSERT_TRUE(yard.run.click("Retry"));
    const std::size_t before = yard.run.trace.size();
    ASSERT_TRUE(yard.run.until_scene("GamePlay"));
    yard.run.seconds(8);
    long reopened = yard.run.trace_index("\"kind\":\"scene\"", static_cast<long>(before));
    ASSERT_GE(reopened, 0);
    long stopped = yard.run.trace_index(R"("op":"stop","what":"music","name":"ZombieBgMusic")", reopened);
    EXPECT_GE(stopped, 0) << "the reopened scene stops the zombie music";
    EXPECT_LT(yard.run.trace_index(R"("op":"play","what":"music","name":"ZombieBgMusic")", reopened), 0);
}

TEST(ZombieButton, AZombieGoneBeforeItsTurnIsSkippedWithOneLine) {
    LogCapture log;
    Graveyard yard(3);
    yard.run.world().destroy(yard.zombies[1]->object());
    yard.run.frames(1);
    yard.press();
    bool first = false, last = false;
    for (int f = 0; f < 8 * 60; ++f) {
        first = first || yard.zombies[0]->IsPlayerFollowing;
        last = last || yard.zombies[2]->IsPlayerFollowing;
        yard.run.frames(1);
    }
    EXPECT_EQ(log.count("ZombiesTrigger: zombie 1 of ZombieButton is gone; the others are released"), 1);
    EXPECT_TRUE(first);
    EXPECT_TRUE(last);
}

}  // namespace
}  // namespace qs::game
