// Floors are laid a box per row of cells, so a player walking across the rows crosses a
// seam at every cell's edge; it must cross each as if the floor were one piece.

#include "engine/input/camera_relative.h"
#include "engine/input/character_motor.h"
#include "engine/input/joystick.h"
#include "tests/game/game_fixture.h"

namespace qs::game {
namespace {

// The maze's middle corridor runs north across four seams; pushed up it at 1.7 m/s the
// player used to stop dead at the one at (12, -3). At creeping, that and running pace.
TEST(FloorSeams, APlayerPushedAcrossTheRowsOfAFloorKeepsGoing) {
    for (float tilt : {0.5f, 0.85f, 1.0f}) {
        SCOPED_TRACE(tilt);
        testing::GameRun run("GamePlay", 5);
        ASSERT_TRUE(run.ok());
        run.seconds(1.5);  // the level's start, when a player can first move
        GameObject* player = run.world().find_with_tag("Player");
        ASSERT_TRUE(player);
        auto* motor = player->get_component<CharacterMotor>();
        ASSERT_TRUE(motor && motor->joystick);
        player->set_position({12, 0, -9});
        float furthest = -9;
        for (int frame = 0; frame < 60 * 10 && player->position().z < -2.5f; ++frame) {
            JoystickValue v = world_to_joystick({0, 0, tilt}, motor->camera_yaw());
            motor->joystick->set_script_value(v.x, v.z);
            run.frames(1);
            furthest = std::max(furthest, player->position().z);
        }
        EXPECT_GE(furthest, -2.5f) << "stopped at z " << player->position().z;
    }
}

}  // namespace
}  // namespace qs::game
