#include <gtest/gtest.h>

#include <climits>
#include <functional>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "game/core/playerPreferenceManagerScript.h"
#include "platform/memory_settings_store.h"

namespace qs::game {
namespace {

struct ProgressStore : ::testing::Test {
    platform::MemorySettingsStore settings;
    World world;
    playerPreferenceManagerScript* store = nullptr;
    void SetUp() override {
        world.set_service<platform::SettingsStore>(&settings);
        store = &world.create_object("Audio").add_component<playerPreferenceManagerScript>();
    }
};

TEST_F(ProgressStore, FreshInstallReadsTheAbsentValues) {
    EXPECT_EQ(store->GetLevel(), 0);
    EXPECT_EQ(store->GetTotalLevelsInGame(), 1);
    EXPECT_FLOAT_EQ(store->getMusicSensitivity(), 0.2f);
    EXPECT_FLOAT_EQ(store->getSoundSensitivity(), 1.0f);
    EXPECT_EQ(store->GetTotalGolds(), 0);
    EXPECT_EQ(store->GetTotalbomb1_InHand(), 0);
    EXPECT_EQ(store->GetTotalc4_BombInHand(), 0);
}

TEST_F(ProgressStore, AddingSettersAddAndReplacingSettersReplace) {
    using S = playerPreferenceManagerScript;
    struct Case {
        const char* what;
        std::function<void(S&, int)> set;
        std::function<int(const S&)> get;
        int start, arg, twice;  // value after set(start) then set(arg) twice
    };
    const Case cases[] = {
        {"Level", &S::SetLevel, &S::GetLevel, 0, 1, 2},
        {"totalGolds", &S::SetTotalGolds, &S::GetTotalGolds, 120, -50, 20},
        {"bombs", &S::SetTotalbomb1_InHand, &S::GetTotalbomb1_InHand, 0, 2, 4},
        {"c4", &S::SetTotalc4_BombInHand, &S::GetTotalc4_BombInHand, 5, -1, 3},
        {"task3", &S::SetTask3, &S::GetTask3, 0, 1, 2},
        {"RetryLevel", &S::SetRetryLevel, &S::GetRetryLevel, 3, 7, 7},
        {"CurrentSelectedLevel", &S::SetCurrentSelectedLevel, &S::GetCurrentSelectedLevel, 0, 4, 4},
        {"skin2", &S::Setskin2, &S::Getskin2, 0, 1, 1},
    };
    for (const auto& c : cases) {
        c.set(*store, c.start);
        c.set(*store, c.arg);
        c.set(*store, c.arg);
        EXPECT_EQ(c.get(*store), c.twice) << c.what;
    }
}

TEST_F(ProgressStore, CoinsAreNotClampedAtZero) {
    store->SetTotalGolds(120);
    store->SetTotalGolds(-50);
    EXPECT_EQ(store->GetTotalGolds(), 70);
    store->SetTotalGolds(100);
    EXPECT_EQ(store->GetTotalGolds(), 170);
    store->SetTotalGolds(-200);
    EXPECT_EQ(store->GetTotalGolds(), -30);
}

TEST_F(ProgressStore, KeysAreTheirMembersNames) {
    store->SetTotalbomb1_InHand(3);
    store->setMusicSensitivity(0.7f);
    EXPECT_EQ(settings.get_int("totalbomb1_inhand"), 3);
    EXPECT_EQ(settings.get_float("MusicSensitivity"), 0.7f);
    EXPECT_EQ(store->totalbomb1_inhand, "totalbomb1_inhand");
}

TEST_F(ProgressStore, ASecondStoreLeavesTheFirstAsInstance) {
    EXPECT_EQ(playerPreferenceManagerScript::instance.get(), store);
    auto& second = world.create_object("Other").add_component<playerPreferenceManagerScript>();
    EXPECT_EQ(playerPreferenceManagerScript::instance.get(), store);
    world.frame(1.0 / 60);
    EXPECT_NE(second.object().destroying(), true) << "the second store does not destroy itself";
}

TEST_F(ProgressStore, AWrongTypeUnderAKeyReadsAsAbsent) {
    settings.set_string("Level", "seven");
    settings.set_string("SoundSensitivity", "loud");
    EXPECT_EQ(store->GetLevel(), 0);
    EXPECT_FLOAT_EQ(store->getSoundSensitivity(), 1.0f);
}

// A value this version cannot read (a later version's type) is somebody's coins: an
// addition would write 0 + amount over it. It is left as it is, the refusal is logged,
// and the action around it is stored not at all rather than in part.
TEST_F(ProgressStore, AnAddingSetterNeverOverwritesAValueItCannotRead) {
    settings.set_string("totalGolds", "500");
    settings.set_int("LastReward", 1);
    LogCapture log;
    {
        auto claim = store->transaction();
        settings.set_int("LastReward", 2);
        store->SetTotalGolds(1000);
        EXPECT_FALSE(claim.commit());
    }
    EXPECT_EQ(settings.get_string("totalGolds"), "500");
    EXPECT_EQ(settings.get_int("LastReward"), 1);
    bool refused = false;
    for (const auto& line : log.lines())
        refused |= line.level == LogLevel::error && line.text.find("\"totalGolds\"") != std::string::npos;
    EXPECT_TRUE(refused);
    // Outside an action too.
    store->SetTotalGolds(100);
    EXPECT_EQ(settings.get_string("totalGolds"), "500");
    // Other counters are not held up by it.
    store->SetTotalbomb1_InHand(2);
    EXPECT_EQ(store->GetTotalbomb1_InHand(), 2);
}

// A stage index past what any grid can hold reads as stage 0; adding to it must move
// the player on from what they see, not add to the unseen value for ever.
TEST_F(ProgressStore, AnAddingSetterMovesOnFromTheValueTheGetterShows) {
    settings.set_int("Level", playerPreferenceManagerScript::kMostStage + 5);
    LogCapture log;
    ASSERT_EQ(store->GetLevel(), 0);
    store->SetLevel(1);
    EXPECT_EQ(store->GetLevel(), 1);
    store->SetLevel(1);
    EXPECT_EQ(store->GetLevel(), 2);
}

// Counters stop at the ends of an int: a player with the most coins an int holds who
// earns more keeps the most, not a debt.
TEST_F(ProgressStore, AddingSaturatesInsteadOfWrapping) {
    settings.set_int("totalGolds", INT_MAX);
    store->SetTotalGolds(100);
    EXPECT_EQ(store->GetTotalGolds(), INT_MAX);
    settings.set_int("totalbomb1_inhand", INT_MIN + 1);
    store->SetTotalbomb1_InHand(-5);
    EXPECT_EQ(store->GetTotalbomb1_InHand(), INT_MIN);
    store->SetTotalGolds(-100);
    EXPECT_EQ(store->GetTotalGolds(), INT_MAX - 100);
}

// A stored value its key cannot mean reads as absent, once logged, and nothing built on
// it (stage arithmetic, a grid of buttons, a volume) sees it.
TEST_F(ProgressStore, ValuesOutsideTheirKeysRangeReadAsAbsent) {
    struct Case {
        const char* key;
        int stored;
        std::function<int(playerPreferenceManagerScript&)> read;
        int absent;
    };
    const Case cases[] = {
        {"Level", -3, [](auto& p) { return p.GetLevel(); }, 0},
        {"Level", INT_MAX, [](auto& p) { return p.GetLevel(); }, 0},
        {"CurrentSelectedLevel", -1, [](auto& p) { return p.GetCurrentSelectedLevel(); }, 0},
        {"TotalLevelsInGame", 1000000, [](auto& p) { return p.GetTotalLevelsInGame(); }, 1},
        {"TotalLevelsInGame", 0, [](auto& p) { return p.GetTotalLevelsInGame(); }, 1},
        {"AutoPlayLevels", 7, [](auto& p) { return p.GetAutoPlayLevels(); }, 0},
    };
    for (const auto& c : cases) {
        settings.set_int(c.key, c.stored);
        LogCapture log;
        EXPECT_EQ(c.read(*store), c.absent) << c.key << " " << c.stored;
        EXPECT_EQ(c.read(*store), c.absent);
    }
    settings.set_float("MusicSensitivity", 4.0f);
    EXPECT_FLOAT_EQ(store->getMusicSensitivity(), 0.2f);
    settings.set_int("Level", 12);
    EXPECT_EQ(store->GetLevel(), 12);
    EXPECT_EQ(store->GetTotalGolds(), 0);
    settings.set_int("totalGolds", -40);  // a debt the store leaves to its spenders
    EXPECT_EQ(store->GetTotalGolds(), -40);
}

TEST_F(ProgressStore, AValueOutOfRangeIsLoggedOncePerKey) {
    settings.set_int("Level", -3);
    LogCapture log;
    store->GetLevel();
    store->GetLevel();
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0].text, "Progress: \"Level\" holds -3, outside 0 to 1000000; read as absent");
    EXPECT_EQ(log.lines()[0].level, LogLevel::warning);
}

}  // namespace
}  // namespace qs::game
