#include <limits>
#include <nlohmann/json.hpp>
#include <set>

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

    // Right after the claim the wait is exactly a day, shown as the whole 24 hours.
    m.run.frames(1);
    EXPECT_EQ(m.countdown(), "Return in 24:00:00 to claim your reward");
    for (int i = 0; i < 120 && m.countdown().find("24:00:00") != std::string::npos; ++i) m.run.frames(1);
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

// The gap since the last claim, signed, where each literal of the calendar's rule falls:
// under 24 hours nothing, 24 up to 48 the next day (the seventh again after the
// seventh), 48 or more day 1 again; and a clock behind the claim pays nothing, however
// far behind, and keeps the calendar as it was.
TEST(Calendar, TheGapSinceTheLastClaimDecidesWhereEachBoundFalls) {
    struct Case {
        int last_reward;
        std::int64_t seconds_ago;
        int day, last;  // offered now, and the last claimed day as the calendar keeps it
    };
    constexpr std::int64_t h = 3600;
    const Case cases[] = {
        {2, 0, 0, 2},           {2, 24 * h - 1, 0, 2}, {2, 24 * h, 3, 2},      {2, 48 * h - 1, 3, 2},
        {2, 48 * h, 1, 0},      {6, 24 * h, 7, 6},     {7, 24 * h, 7, 0},      {7, 48 * h - 1, 7, 0},
        {7, 48 * h, 1, 0},      {2, -1, 0, 2},         {2, -24 * h, 0, 2},     {2, -25 * h, 0, 2},
        {2, -48 * h, 0, 2},     {2, -50 * h, 0, 2},    {7, -24 * h - 1, 0, 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("day " + std::to_string(c.last_reward) + " claimed " + std::to_string(c.seconds_ago) + " s ago");
        Menu m(c.last_reward, format_claim_time(platform::add_seconds(kNow, -c.seconds_ago)));
        EXPECT_EQ(m.calendar().availableReward, c.day);
        EXPECT_EQ(m.calendar().lastReward, c.last);
        EXPECT_EQ(m.open(), c.day != 0);
    }
}

// Flipping the device clock between now and 25 hours earlier at every start pays the
// one claim honest play pays; the clock coming back after a jump forward pays nothing
// until a day after the claim made in the future.
TEST(Calendar, AClockSetBackPaysNothingAndKeepsTheCalendarForWhenItComesRight) {
    Menu m;
    auto start_at = [&](const LocalDateTime& time) {
        m.clock.set(time);
        m.calendar().isInitialized = false;
        m.calendar().t = 0;
        m.calendar().CheckRewards();
        m.panel().UpdateUI();
    };
    const LocalDateTime earlier = platform::add_seconds(kNow, -25 * 3600);
    int claims = 0;
    for (int start = 0; start < 20; ++start) {
        start_at(start % 2 ? earlier : kNow);
        if (m.calendar().availableReward != 0 && m.run.click("Claim")) ++claims;
    }
    EXPECT_EQ(claims, 1);
    EXPECT_EQ(m.coins(), 1000);
    EXPECT_EQ(m.run.setting("LastReward"), 1);

    // Forward 50 hours: the gap is real as far as the calendar can tell, day 1 again.
    start_at(platform::add_seconds(kNow, 50 * 3600));
    ASSERT_EQ(m.calendar().availableReward, 1);
    ASSERT_TRUE(m.run.click("Claim"));
    // Back to the true time: 49 hours behind that claim, nothing to claim.
    start_at(platform::add_seconds(kNow, 3600));
    EXPECT_EQ(m.calendar().availableReward, 0);
    EXPECT_EQ(m.calendar().lastReward, 1);
    m.run.frames(1);
    EXPECT_EQ(m.countdown(), "Return in 73:00:00 to claim your reward");
    EXPECT_EQ(m.coins(), 2000);
    // A day after the claim made in the future, the calendar goes on from it.
    start_at(platform::add_seconds(kNow, 74 * 3600));
    EXPECT_EQ(m.calendar().availableReward, 2);
}

// The calendar's clock keeps game time: five minutes of frames move it five minutes.
TEST(Calendar, TheCalendarsClockKeepsGameTime) {
    Menu m;
    const auto start = platform::to_unix_seconds(m.calendar().timer);
    m.run.seconds(300);
    EXPECT_NEAR(static_cast<double>(platform::to_unix_seconds(m.calendar().timer) - start), 300.0, 1.0);
}

// After the seventh day the calendar comes round to the seventh again with no day
// claimed, and a missed day starts it at day 1: each time the tiles show that, the
// week's claimed marks cleared.
TEST(Calendar, TheTilesClearTheirMarksWhenTheWeekWrapsOrStartsAgain) {
    Menu m(6, hours_before(30));
    auto tile = [&](int day, const std::string& mark) {
        return m.run.active(kCalendar + "/Box/Days/Day " + std::to_string(day) + "/" + mark);
    };
    const Color unclaimed = m.run.find(kCalendar + "/Box/Days/Day 7")->get_component<Image>()->color;
    ASSERT_TRUE(m.run.click("Claim"));
    for (int day = 1; day <= 7; ++day) EXPECT_TRUE(tile(day, "Claimed")) << day;
    EXPECT_FALSE(tile(7, "Today"));

    m.panel().OnAdvanceDayClick();
    EXPECT_EQ(m.calendar().availableReward, 7);
    for (int day = 1; day <= 7; ++day) EXPECT_FALSE(tile(day, "Claimed")) << day;
    EXPECT_TRUE(tile(7, "Today"));
    EXPECT_EQ(m.run.find(kCalendar + "/Box/Days/Day 1")->get_component<Image>()->color, unclaimed);
    ASSERT_TRUE(m.run.click("Claim"));
    EXPECT_EQ(m.simple(), 5 + 5 + 10) << "two sevenths and the first-run ten";

    m.panel().OnAdvanceDayClick();
    m.panel().OnAdvanceDayClick();
    EXPECT_EQ(m.calendar().availableReward, 1);
    EXPECT_TRUE(tile(1, "Today"));
    EXPECT_FALSE(tile(7, "Today"));
    EXPECT_FALSE(tile(7, "Claimed"));
}

// A claim is stored whole: the coins, the bombs and the record of the claim together.
TEST(Calendar, AClaimIsOneCommit) {
    Menu m(3, hours_before(30));
    long mark = static_cast<long>(m.run.trace.size());
    ASSERT_TRUE(m.run.click("Claim"));
    std::set<std::string> keys;
    std::set<int> commits;
    for (std::size_t i = static_cast<std::size_t>(mark); i < m.run.trace.size(); ++i) {
        auto j = nlohmann::json::parse(m.run.trace[i]);
        if (j.value("kind", "") != "setting") continue;
        keys.insert(j.value("key", ""));
        commits.insert(j.value("tx", 0));
    }
    EXPECT_EQ(keys, (std::set<std::string>{"totalGolds", "totalbomb1_inhand", "c4bombinhand", "LastReward", "LastRewardTime"}));
    ASSERT_EQ(commits.size(), 1u);
    EXPECT_NE(*commits.begin(), 0);
}

}  // namespace
}  // namespace qs::game
