#include <gtest/gtest.h>

#include "engine/core/registry.h"
#include "game/register.h"

namespace qs::game {
namespace {

// A component that registers itself in its own file is there before anything asks.
TEST(Registration, AComponentRegisteredInItsOwnFileNeedsNoList) {
    EXPECT_NE(ComponentRegistry::get().find("MainMenuSocial"), nullptr);
}

TEST(Registration, EveryGameComponentNameStandsForOneType) {
    register_game_components();
    for (const auto& clash : ComponentRegistry::get().conflicts()) ADD_FAILURE() << clash;
    EXPECT_NE(ComponentRegistry::get().find("GameManager"), nullptr);
}

}  // namespace
}  // namespace qs::game
