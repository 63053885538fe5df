#include <gtest/gtest.h>

#include "engine/core/registry.h"
#include "game/register.h"

namespace qs::game {
namespace {

// A component that registers itself in its own file is there before anything asks.
// Before anything calls register_game_components(): no list is needed, whichever file a
// type lives in or the order the files were linked, in the engine's modules as in the game.
TEST(Registration, AComponentRegisteredInItsOwnFileNeedsNoList) {
    // Engine types (one from each module's archive) and game types alike.
    for (const char* name : {"MainMenuSocial", "GameManager", "EnemyAI", "Laser", "AudioManager",
                             "DynamicDataHandler_gamePauseAD", "crossPromotionStaticData", "Button", "KeepOut",
                             "AudioSource", "HeadMark", "BoxCollider", "CameraWatch", "WaypointPatrol",
                             "TweenAnimation"})
        EXPECT_NE(ComponentRegistry::get().find(name), nullptr) << name;
}

TEST(Registration, EveryGameComponentNameStandsForOneType) {
    register_game_components();
    for (const auto& clash : ComponentRegistry::get().conflicts()) ADD_FAILURE() << clash;
    EXPECT_NE(ComponentRegistry::get().find("GameManager"), nullptr);
}

}  // namespace
}  // namespace qs::game
