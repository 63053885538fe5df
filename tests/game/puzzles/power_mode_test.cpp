// Power mode from speed pads: how long it lasts for the steps taken, measured on the
// fixed frame time.

#include <cmath>
#include <vector>

#include "game/puzzles/PlayerCharacterAnimator.h"
#include "game/puzzles/PlayerTrailController.h"
#include "tests/game/room_scene.h"

namespace qs::game {
namespace {

using testing::Room;

struct PowerCase {
    const char* name;
    std::vector<double> steps;  // seconds at which the player steps on a pad
    double ends;                // seconds at which power mode ends
};

class PowerMode : public ::testing::TestWithParam<PowerCase> {};

// What a speed pad does: light the trails, then start the end routine right away.
void step_on_pad(PlayerTrailController& c) {
    c.EnablePlayerPowerTrails();
    c.start_routine(c.StopRendringTrails());
}

TEST_P(PowerMode, EndsWhenTheFirstEndRoutineFinishes) {
    const PowerCase& p = GetParam();
    Room room("instance \"templates/Player.tpl\" as Player { }\n");
    ASSERT_TRUE(room.ok());
    PlayerCharacterAnimator::PlayerInPowerMode = false;
    room.frames(1);
    auto& trails = room.get<PlayerTrailController>("Player");
    ASSERT_EQ(trails.TrailObjects.size(), 2u);
    for (auto& t : trails.TrailObjects) EXPECT_FALSE(t->emitting) << "dark until a pad lights them";

    const int end_frame = static_cast<int>(std::lround(p.ends * 60));
    std::size_t next = 0;
    int ended = -1;
    for (int frame = 0; frame <= end_frame + 120; ++frame) {
        while (next < p.steps.size() && std::lround(p.steps[next] * 60) == frame) step_on_pad(trails), ++next;
        if (frame > 0 && ended < 0 && !PlayerCharacterAnimator::PlayerInPowerMode) ended = frame;
        if (ended < 0) {
            ASSERT_TRUE(PlayerCharacterAnimator::PlayerInPowerMode) << "frame " << frame;
            for (auto& t : trails.TrailObjects) ASSERT_TRUE(t->emitting);
        }
        room.frames(1);
    }
    // Waits resume in the frame their time is up; allow that frame.
    EXPECT_NEAR(ended / 60.0, p.ends, 1.5 / 60) << "power mode ended at " << ended / 60.0 << " s";
    for (auto& t : trails.TrailObjects) EXPECT_FALSE(t->emitting);
    EXPECT_EQ(trails.DisableDelayTime, 0);
    PlayerCharacterAnimator::PlayerInPowerMode = false;
}

INSTANTIATE_TEST_SUITE_P(Steps, PowerMode,
                         ::testing::Values(PowerCase{"OneStep", {0}, 6}, PowerCase{"TwoStepsTwoSecondsApart", {0, 2}, 8},
                                           PowerCase{"ThreeQuickSteps", {0, 0.5, 1}, 10}),
                         [](const auto& info) { return std::string(info.param.name); });

// Without trails to light, a pad counts the step but power mode neither starts nor ends,
// so the count is never reset.
TEST(PowerModeWithoutTrails, CountsTheStepsButNeverStarts) {
    Room room("instance \"templates/Player.tpl\" as Player { PlayerTrailController { TrailObjects = [ ] } }\n");
    ASSERT_TRUE(room.ok());
    PlayerCharacterAnimator::PlayerInPowerMode = false;
    room.frames(1);
    auto& trails = room.get<PlayerTrailController>("Player");
    step_on_pad(trails);
    EXPECT_FALSE(PlayerCharacterAnimator::PlayerInPowerMode);
    EXPECT_EQ(trails.DisableDelayTime, 1);
    room.seconds(8);
    step_on_pad(trails);
    room.seconds(8);
    EXPECT_FALSE(PlayerCharacterAnimator::PlayerInPowerMode);
    EXPECT_EQ(trails.DisableDelayTime, 2);
}

// Leaving the level in power mode (a retry, the next level) ends it with the player:
// its end routine went with the scene, and the next level would start in it for good.
TEST(PowerModeWithTheScene, EndsWhenThePlayerIsDestroyedMidway) {
    Room room("instance \"templates/Player.tpl\" as Player { }\n");
    ASSERT_TRUE(room.ok());
    PlayerCharacterAnimator::PlayerInPowerMode = false;
    room.frames(1);
    step_on_pad(room.get<PlayerTrailController>("Player"));
    room.seconds(2);
    ASSERT_TRUE(PlayerCharacterAnimator::PlayerInPowerMode);
    room.world().destroy(room.at("Player"));
    room.frames(1);
    EXPECT_FALSE(PlayerCharacterAnimator::PlayerInPowerMode);
}

}  // namespace
}  // namespace qs::game
