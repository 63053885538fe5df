// A raft's deck carries a player who stands or creeps on it anywhere over the water.

#include "engine/input/camera_relative.h"
#include "engine/input/character_motor.h"
#include "engine/input/joystick.h"
#include "engine/input/script_steer.h"
#include "tests/game/game_fixture.h"

namespace qs::game {
namespace {

// The ferry (stage 14): board as its solution does, then creep to and fro across the
// deck, a stride each way, for the whole crossing. The rider used to lose the deck for a
// physics step now and then, drop out of the raft, and drown on board.
TEST(RaftDeck, APlayerCreepingAboutTheDeckRidesTheWholeCrossing) {
    testing::GameRun run("GamePlay", 14);
    ASSERT_TRUE(run.ok());
    run.seconds(1.2);  // the level's start, when a player can first move
    GameObject* player = run.world().find_with_tag("Player");
    ASSERT_TRUE(player);
    auto* motor = player->get_component<CharacterMotor>();
    ASSERT_TRUE(motor && motor->joystick);
    ScriptSteer steer;
    auto steer_to = [&](float x, float z, double until) {
        steer.go_to(x, z, ScriptSteer::Pace::run);
        while (run.runner().script_clock() < until) {
            steer.update(*motor);
            run.frames(1);
        }
    };
    steer_to(10, -6, 9.6);  // on the bank when the raft comes in
    steer_to(12, -6, 10.6);  // aboard
    ASSERT_TRUE(player->parent() && player->parent()->name() == "Raft");
    int frame = 0;
    for (; run.runner().script_clock() < 14.5; ++frame) {
        const float way = (frame / 30) % 2 ? -0.5f : 0.5f;  // half a metre each way
        JoystickValue v = world_to_joystick({0, 0, way}, motor->camera_yaw());
        motor->joystick->set_script_value(v.x, v.z);
        run.frames(1);
        ASSERT_FALSE(run.active("Hud/GameOverPanel")) << "drowned on board at " << run.runner().script_clock() << " s";
        ASSERT_TRUE(player->parent() && player->parent()->name() == "Raft")
            << "off the raft at " << run.runner().script_clock() << " s, at " << player->position().x << ", "
            << player->position().z;
    }
}

}  // namespace
}  // namespace qs::game
