#include <limits>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "game/economy/DailyRewards.h"
#include "game/economy/DailyRewardsInterface.h"
#include "platform/fixed_clock.h"
#include "tests/game/game_fixture.h"

namespace qs::game {
namespace {

using platform::LocalDateTime;

// 2026-12-22 10:00 at UTC+1, the device's time when the menu opens.
const LocalDateTime kNow{2026, 12, 22, 10, 0, 0, 60};
const std::string kCalendar = "Menu/RewardCalendar/CalendarPanel";

std::string hours_before(int hours) {
    return format_claim_time(platform::add_seconds(kNow, -static_cast<std::int64_t>(hours) * 3600));
}

// The main menu opened at kNow, with the calendar's keys as given (empty: absent).
class Menu {
public:
    static constexpr int kAbsent = std::numeric_limits<int>::min();
    explicit Menu(int last_reward = kAbsent, const std::string& last_time = "") {
        // The first scene's calendar checked before these are in; open the menu again.
        if (last_reward != kAbsent) run.settings().set_int("LastReward", last_reward);
        if (!last_time.empty()) run.settings().set_string("LastRewardTime", last_time);
        run.world().set_service<platform::Clock>(&clock);
        run.frames(1);
        if (auto* cal = DailyRewards::_instance.get()) cal->isInitialized = false;
        run.world().load_scene("MainMenu");
        run.frames(2);
    }
    DailyRewards& calendar() { return *DailyRewards::_instance.get(); }
    DailyRewardsInterface& panel() { return *run.world().find_component<DailyRewardsInterface>(); }
    std::string text(const std::string& path) { return run.find(path)->get_component<Text>()->text; }
    bool open() { return run.active(kCalendar); }
    std::string countdown() { return text(kCalendar + "/Box/Countdown"); }
    int coins() { return run.setting("totalGolds"); }
    int simple() { return run.setting("totalbomb1_inhand"); }
    int c4() { return run.setting("c4bombinhand"); }
    int writes_since(long from) {
        int n = 0;
        for (std::size_t i = static_cast<std::size_t>(from); i < run.trace.size(); ++i)
            n += run.trace[i].find(R"("kind":"setting")") != std::string::npos;
        return n;
    }

    platform::FixedClock clock{kNow};
    testing::GameRun run{"MainMenu"};
};

TEST(Calendar, FirstStartOffersDayOneAndThenCountsDown) {
    Menu m;
    EXPECT_TRUE(m.open()) << "the calendar opens by itself";
    EXPECT_TRUE(m.run.active(kCalendar + "/Box/Claim"));
    EXPECT_FALSE(m.run.active(kCalendar + "/Box/Countdown"));
    EXPECT_TRUE(m.run.active(kCalendar + "/Box/Days/Day 1/Today"));
    EXPECT_FALSE(m.run.active(kCalendar + "/Box/Days/Day 2/Today"));
    EXPECT_EQ(m.text(kCalendar + "/Box/Days/Day 1/DayLabel"), "Day 1");
    EXPECT_EQ(m.text(kCalendar + "/Box/Days/Day 4/RewardLabel"), "2500 Coins,   C1 = 2,   c4 = 1");
    const int coins = m.coins(), simple = m.simple();

    ASSERT_TRUE(m.run.click("Claim"));
    EXPECT_TRUE(m.run.traced(R"("name":"ClaimButtonSound")"));
    EXPECT_EQ(m.coins(), coins + 1000);
    EXPECT_EQ(m.simple(), simple);
    EXPECT_EQ(m.text(kCalendar + "/RewardMessage/Box/Text"), "You got 1000 coins!");
    EXPECT_TRUE(m.run.active(kCalendar + "/RewardMessage"));
    EXPECT_EQ(m.run.setting("LastReward"), 1);
    EXPECT_EQ(m.run.settings().get_string("LastRewardTime"), "2026-12-22T10:00:00.0000000+01:00");
    EXPECT_TRUE(m.run.traced("Reward [1000] Claimed!"));
    EXPECT_FALSE(m.run.click("Claim")) << "one claim, one reward";
    EXPECT_EQ(m.coins(), coins + 1000);
    EXPECT_TRUE(m.run.active(kCalendar + "/Box/Days/Day 1/Claimed"));

    // Right after the claim the wait is exactly a day, shown with its days dropped.
    m.run.frames(1);
    EXPECT_EQ(m.countdown(), "Return in 00:00:00 to claim your reward");
    for (int i = 0; i < 120 && m.countdown().find("00:00:00") != std::string::npos; ++i) m.run.frames(1);
    EXPECT_EQ(m.countdown(), "Return in 23:59:59 to claim your reward");
    EXPECT_EQ(m.text(kCalendar + "/Box/Held/Coins"), "Coins =  " + std::to_string(coins + 1000));

    ASSERT_TRUE(m.run.click("RewardOk"));
    EXPECT_FALSE(m.run.active(kCalendar + "/RewardMessage"));
    ASSERT_TRUE(m.run.click("CloseRewards"));
    EXPECT_FALSE(m.open());
    ASSERT_TRUE(m.run.click("Rewards"));
    EXPECT_TRUE(m.open());
}

TEST(Calendar, EachDaysRewardAfterTheRightGap) {
    struct Case {
        int last_reward, hours_ago;
        int day;  // offered now
        int coins, simple, c4;
        const char* message;
        const char* log;
    };
    const Case cases[] = {
        {3, 30, 4, 2500, 2, 1, "You got 2500 coins!,  2 C1_Bomb &  1 C4_Bomb", "Player can claim prize 4"},
        {2, 24, 3, 2000, 1, 0, "You got 2000 coins! &  C1_Bomb", "Player can claim prize 3"},
        {5, 47, 6, 4000, 4, 3, "You got 4000 coins!,  4 C1_Bomb &  3 C4_Bomb", "Player can claim prize 6"},
        {5, 50, 1, 1000, 0, 0, "You got 1000 coins!", "Prize reset "},
        {7, 25, 7, 5000, 5, 4, "You got 5000 coins!,  5 C1_Bomb &  4 C4_Bomb", "Last claim was 25 hours ago."},
        {6, 30, 7, 5000, 5, 4, "You got 5000 coins!,  5 C1_Bomb &  4 C4_Bomb", "Player can claim prize 7"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("day " + std::to_string(c.last_reward) + " claimed " + std::to_string(c.hours_ago) + " hours ago");
        Menu m(c.last_reward, hours_before(c.hours_ago));
        EXPECT_TRUE(m.open());
        EXPECT_EQ(m.calendar().availableReward, c.day);
        EXPECT_TRUE(m.run.traced(c.log));
        EXPECT_TRUE(m.run.active(kCalendar + "/Box/Days/Day " + std::to_string(c.day) + "/Today"));
        const int coins = m.coins(), simple = m.simple(), c4 = m.c4();
        ASSERT_TRUE(m.run.click("Claim"));
        EXPECT_EQ(m.coins() - coins, c.coins);
        EXPECT_EQ(m.simple() - simple, c.simple);
        EXPECT_EQ(m.c4() - c4, c.c4);
        EXPECT_EQ(m.text(kCalendar + "/RewardMessage/Box/Text"), c.message);
        EXPECT_EQ(m.run.setting("LastReward"), c.day);
    }
}

TEST(Calendar, NothingToClaimWithinADayAndAWrongDayOnlyLogs) {
    Menu m(2, hours_before(5));
    EXPECT_FALSE(m.open()) << "nothing to claim: the calendar waits to be opened";
    EXPECT_EQ(m.calendar().availableReward, 0);
    m.run.click("Rewards");
    m.run.frames(1);
    EXPECT_FALSE(m.run.active(kCalendar + "/Box/Claim"));
    EXPECT_EQ(m.countdown(), "Return in 19:00:00 to claim your reward");

    const int coins = m.coins();
    long mark = static_cast<long>(m.run.trace.size());
    LogCapture log;
    for (int day : {0, 1, 2, 3, 9}) m.calendar().ClaimPrize(day);
    m.panel().OnClaimClick();  // a claim button pressed with nothing to claim
    EXPECT_EQ(m.writes_since(mark), 0);
    EXPECT_EQ(m.coins(), coins);
    EXPECT_EQ(log.count("Reward already claimed. Try again tomorrow"), 4);
    EXPECT_EQ(log.count("Cannot Claim this reward! Can only claim reward #0"), 2);
    EXPECT_FALSE(m.run.active(kCalendar + "/RewardMessage"));
}

TEST(Calendar, TheCountdownRunningOutOffersTheNextDay) {
    Menu m(1, format_claim_time(platform::add_seconds(kNow, -(24 * 3600 - 2))));
    m.run.click("Rewards");
    m.run.frames(1);
    EXPECT_EQ(m.countdown(), "Return in 00:00:02 to claim your reward");
    m.run.seconds(2.5);
    EXPECT_TRUE(m.run.active(kCalendar + "/Box/Claim"));
    EXPECT_EQ(m.calendar().availableReward, 2);
    // Paused, the calendar's clock holds still.
    m.run.world().set_time_scale(0);
    auto before = m.calendar().timer;
    m.run.seconds(3);
    EXPECT_EQ(m.calendar().timer, before);
}

TEST(Calendar, TestStepsMoveTheClockAndReset) {
    Menu m;
    ASSERT_TRUE(m.run.click("Claim"));
    auto& panel = m.panel();
    panel.OnAdvanceHourClick();
    EXPECT_EQ(m.calendar().availableReward, 0);
    panel.OnAdvanceDayClick();
    EXPECT_EQ(m.calendar().availableReward, 2);
    EXPECT_TRUE(m.run.active(kCalendar + "/Box/Claim"));
    panel.OnResetClick();
    EXPECT_FALSE(m.run.settings().has_key("LastReward"));
    EXPECT_FALSE(m.run.settings().has_key("LastRewardTime"));
    EXPECT_EQ(m.calendar().availableReward, 1);
}

TEST(Calendar, StoredValuesThatMakeNoSenseReadAsNeverClaimed) {
    struct Case {
        int last_reward;
        const char* time;
        int day;
        const char* warning;
    };
    const Case cases[] = {
        {3, "yesterday", 1, "Stored LastRewardTime 'yesterday' is not a time; reading it as never claimed"},
        {3, "2026-02-30T10:00:00.0000000+01:00", 1,
         "Stored LastRewardTime '2026-02-30T10:00:00.0000000+01:00' is not a time; reading it as never claimed"},
        {12, "", 1, "Stored LastReward 12 is not a day of the calendar; reading it as none"},
        {-3, "", 1, "Stored LastReward -3 is not a day of the calendar; reading it as none"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.time);
        LogCapture log;
        Menu m(c.last_reward, c.time);
        EXPECT_EQ(m.calendar().availableReward, c.day);
        EXPECT_EQ(log.count(c.warning), 1);
        m.run.seconds(1);
        ASSERT_TRUE(m.run.click("Claim"));
        EXPECT_EQ(log.count(c.warning), 1) << "said once";
        EXPECT_EQ(m.run.setting("LastReward"), 1);
    }
    {
        // Of the wrong type: the store reads it as absent and says so.
        testing::GameRun run("MainMenu");
        run.settings().set_int("LastRewardTime", 5);
        run.settings().set_string("LastReward", "three");
        run.frames(1);
        run.world().load_scene("MainMenu");
        run.frames(2);
        EXPECT_EQ(DailyRewards::_instance.get()->availableReward, 1);
        EXPECT_TRUE(run.active(kCalendar));
    }
}

TEST(Calendar, RewardedOffersGrantOnlyWhenTheVideoIsWatched) {
    struct Case {
        const char* button;
        bool watched;
        int coins, simple, c4;
    };
    const Case cases[] = {{"BombsByVideo", true, 0, 2, 0}, {"C4ByVideo", true, 0, 0, 1}, {"CoinsByVideo", true, 100, 0, 0},
                          {"BombsByVideo", false, 0, 0, 0}, {"C4ByVideo", false, 0, 0, 0}, {"CoinsByVideo", false, 0, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.button) + (c.watched ? " watched" : " closed early"));
        Menu m;
        const int coins = m.coins(), simple = m.simple(), c4 = m.c4();
        ASSERT_TRUE(m.run.click(c.button));
        if (c.watched) m.run.ads().complete();
        else m.run.ads().close();
        m.run.frames(1);
        EXPECT_EQ(m.coins() - coins, c.coins);
        EXPECT_EQ(m.simple() - simple, c.simple);
        EXPECT_EQ(m.c4() - c4, c.c4);
        EXPECT_EQ(m.run.traced("UserDid Not Rewarded "), !c.watched);
        m.panel().CompleteMethod(true, "late");  // a stray second answer grants nothing more
        EXPECT_EQ(m.coins() - coins, c.coins);
        EXPECT_EQ(m.simple() - simple, c.simple);
        EXPECT_EQ(m.c4() - c4, c.c4);
    }
}

TEST(Calendar, OneCalendarOutlivesTheMenuAndKeepsItsClock) {
    Menu m;
    DailyRewards* first = &m.calendar();
    m.run.seconds(3);
    auto timer = first->timer;
    m.run.world().load_scene("MainMenu");
    ASSERT_TRUE(m.run.until_scene("MainMenu"));
    m.run.frames(2);
    std::vector<DailyRewards*> all;
    m.run.world().find_components(all);
    ASSERT_EQ(all.size(), 1u);
    EXPECT_EQ(all[0], first);
    // The device's time is read once: the clock runs on from where it was.
    EXPECT_GE(platform::to_unix_seconds(timer) - platform::to_unix_seconds(kNow), 3);
    EXPECT_GE(platform::to_unix_seconds(first->timer), platform::to_unix_seconds(timer));
    ASSERT_TRUE(m.run.click("Claim"));
    EXPECT_EQ(m.run.setting("LastReward"), 1) << "the new panel listens to the calendar";
}

}  // namespace
}  // namespace qs::game
