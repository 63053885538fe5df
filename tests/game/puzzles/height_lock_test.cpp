// The gameplay scene's height lock: a second free, five seconds with the height pinned,
// over and over, while the player runs a level.

#include "engine/physics/physics_components.h"
#include "tests/game/game_fixture.h"

namespace qs::game {
namespace {

using testing::GameRun;

TEST(HeightLock, FreesThePlayerForASecondThenPinsItsHeightEverySixSeconds) {
    GameRun run("GamePlay", 5, 1, "content/levels/L05.solution");
    ASSERT_TRUE(run.ok());
    auto* body = run.find("Player")->get_component<Rigidbody>();
    ASSERT_NE(body, nullptr);
    using physics::Constraints;
    struct Sample {
        double t;
        Constraints want;
    };
    // The routine starts with the scene's first frame.
    const Sample samples[] = {{0.5, Constraints::none},  {1.5, Constraints::freeze_position_y},
                              {5.9, Constraints::freeze_position_y}, {6.5, Constraints::none},
                              {7.5, Constraints::freeze_position_y}, {12.5, Constraints::none},
                              {13.5, Constraints::freeze_position_y}};
    double now = 0;
    for (const Sample& s : samples) {
        run.seconds(s.t - now);
        now = s.t;
        EXPECT_EQ(body->constraints(), s.want) << "at " << s.t << " s";
        // Free to turn, the running player still stays upright.
        EXPECT_GT(run.find("Player")->up().y, 0.99f) << "at " << s.t << " s";
    }
}

}  // namespace
}  // namespace qs::game
