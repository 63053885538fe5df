// The gameplay scene's level slots: stage N plays slot N up to 48, and later stages draw
// among slots 10 to 49, so every slot must hold a real level.

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>

#include "engine/core/log.h"
#include "game/level/GameManager.h"
#include "tests/game/game_fixture.h"

namespace qs::game {
namespace {

using testing::GameRun;
namespace fs = std::filesystem;

// Each of the fifty slots plays its own level file, none a copy of another's.
TEST(StageSlots, EverySlotPlaysItsOwnLevel) {
    std::ifstream in(testing::source_dir() + "/content/scenes/GamePlay.scene");
    std::stringstream text;
    text << in.rdbuf();
    const std::string scene = text.str();
    const std::regex slot(R"re(instance "levels/(L\d\d)\.level" as "Level (\d\d)")re");
    std::vector<std::pair<std::string, int>> slots;  // file stem, slot number
    for (auto it = std::sregex_iterator(scene.begin(), scene.end(), slot); it != std::sregex_iterator(); ++it)
        slots.emplace_back((*it)[1].str(), std::stoi((*it)[2].str()));
    ASSERT_EQ(slots.size(), 50u);
    std::set<std::string> distinct;
    for (std::size_t i = 0; i < slots.size(); ++i) {
        const auto& [stem, number] = slots[i];
        SCOPED_TRACE(number);
        EXPECT_EQ(number, static_cast<int>(i)) << "slots stand in stage order";
        char own[8];
        std::snprintf(own, sizeof own, "L%02d", number);
        EXPECT_EQ(stem, own);
        EXPECT_TRUE(fs::exists(testing::source_dir() + "/content/levels/" + stem + ".level"));
        distinct.insert(stem);
    }
    // So the draw past stage 48 is among fifty different levels.
    EXPECT_EQ(distinct.size(), 50u);
}

// A scene short of slots (refused by the validator) still plays a level it has, and
// says which.
TEST(StageSlots, AStageBeyondTheSlotsPlaysALevelTheSceneHas) {
    LogCapture log;
    GameRun run("GamePlay", 45, 3);
    ASSERT_TRUE(run.ok());
    GameObject* levels = run.find("Levels");
    ASSERT_NE(levels, nullptr);
    GameObject& aside = run.world().create_object("Aside");
    aside.set_active(false);
    while (levels->child_count() > 40) levels->child(levels->child_count() - 1).set_parent(&aside);
    run.frames(2);
    auto* gm = GameManager::Instance.get();
    ASSERT_NE(gm, nullptr);
    EXPECT_GE(gm->CurrentLev, 10);
    EXPECT_LT(gm->CurrentLev, 40);
    int active = 0;
    for (std::size_t i = 0; i < levels->child_count(); ++i) active += levels->child(i).active_self();
    EXPECT_EQ(active, 1);
    int said = 0;
    for (const auto& l : log.lines()) said += l.text.rfind("GameManager: there is no level 45 among the 40", 0) == 0;
    EXPECT_EQ(said, 1);
}

}  // namespace
}  // namespace qs::game
