/*
 * Checks the date arithmetic and the two clocks built on the same local time type, which carries
 * its offset from UTC. Texts are parsed first, then formatted, turned into Unix seconds and moved
 * by seconds; the fixed clock is driven by hand and the system clock is held against the C
 * library's time. Later tests use the parser and formatter for their input and messages, so a
 * parsing failure can bring others with it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

#include "platform/date_time.h"
#include "platform/fixed_clock.h"
#include "platform/system_clock.h"

namespace qs::platform {
namespace {

// The offset is in minutes ahead of UTC: 60 for +01:00 and -330 for -05:30.
LocalDateTime at(int y, int mo, int d, int h, int mi, int s, int offset = 0) { return {y, mo, d, h, mi, s, offset}; }

TEST(Iso8601, ParsesWhatADeviceClockOrAScriptWrites) {
    struct Case {
        const char* text;
        LocalDateTime expected;
    };
    // A text without a zone reads as offset 0, just like Z. Fractions are cut, not rounded, so
    // 59.9 stays at second 59. The zone's colon may be missing: -0530 is -(5 * 60 + 30) = -330.
    const Case cases[] = {
        {"2026-12-22T10:00:00", at(2026, 12, 22, 10, 0, 0)},
        {"2026-12-22 10:00:00", at(2026, 12, 22, 10, 0, 0)},
        {"2026-12-22T10:00:00Z", at(2026, 12, 22, 10, 0, 0)},
        {"2026-12-22T10:00:00.1234567+01:00", at(2026, 12, 22, 10, 0, 0, 60)},
        {"2026-12-22T10:00:59.9-0530", at(2026, 12, 22, 10, 0, 59, -330)},
        {"2024-02-29T23:59:59+14:00", at(2024, 2, 29, 23, 59, 59, 840)},
        {"2000-02-29T00:00:00", at(2000, 2, 29, 0, 0, 0)},
        {"0001-01-01T00:00:00", at(1, 1, 1, 0, 0, 0)},
    };
    for (const auto& c : cases) EXPECT_EQ(parse_iso8601(c.text), c.expected) << c.text;
}

// Besides broken layouts, this covers dates the calendar lacks: 1900 divides by 100 but not by
// 400, so it has no 29 February, while 2000 has one. Second 60 is refused too.
TEST(Iso8601, RefusesTextsThatAreNotAnExistingTime) {
    for (const char* text : {"", "2026-12-22", "2026-12-22T10:00", "2026-13-01T00:00:00", "2026-02-29T00:00:00",
                             "1900-02-29T00:00:00", "2026-04-31T00:00:00", "2026-12-22T24:00:00", "2026-12-22T10:60:00",
                             "2026-12-22T10:00:60", "0000-01-01T00:00:00", "26-12-22T10:00:00", "2026-12-22T10:00:00.",
                             "2026-12-22T10:00:00+1", "2026-12-22T10:00:00+24:00", "2026-12-22T10:00:00 ",
                             "2026-12-22T10:00:00x", "2026/12/22T10:00:00", "-026-12-22T10:00:00"})
        EXPECT_EQ(parse_iso8601(text), std::nullopt) << text;
}

TEST(Iso8601, FormattedTimesReadBackExactly) {
    for (const auto& t : {at(2026, 12, 22, 10, 0, 0), at(1, 1, 1, 0, 0, 0, -1439), at(9999, 12, 31, 23, 59, 59, 330),
                          at(2024, 2, 29, 7, 5, 3, -60)})
        EXPECT_EQ(parse_iso8601(format_iso8601(t)), t) << format_iso8601(t);
    EXPECT_EQ(format_iso8601(at(2026, 12, 22, 10, 0, 0)), "2026-12-22T10:00:00+00:00");
    // The sign stands once, in front: -330 splits into 5 hours and 30 minutes, and neither part
    // may carry a minus of its own.
    EXPECT_EQ(format_iso8601(at(2026, 1, 2, 3, 4, 5, -330)), "2026-01-02T03:04:05-05:30");
}

// The offset is subtracted to get the instant: 10:00 at +01:00 is 09:00 UTC, 3600 seconds less
// than 10:00Z. Times before 1970 are negative, so -1 must round down to the previous day and give
// 23:59:59.
TEST(DateTime, UnixSecondsCountTheInstantWhateverTheOffset) {
    const std::pair<const char*, std::int64_t> cases[] = {
        {"2026-12-22T10:00:00Z", 1797933600},       {"2026-12-22T10:00:00+01:00", 1797930000},
        {"2026-12-22T10:00:00-05:30", 1797953400},  {"2024-02-29T23:59:59Z", 1709251199},
        {"1969-12-31T23:59:59Z", -1},               {"0001-01-01T00:00:00Z", -62135596800},
        {"9999-12-31T23:59:59Z", 253402300799},
    };
    for (const auto& [text, seconds] : cases) {
        auto t = parse_iso8601(text);
        ASSERT_TRUE(t) << text;
        EXPECT_EQ(to_unix_seconds(*t), seconds) << text;
        // Seconds alone hold no offset, so it has to be handed back to rebuild the same local
        // time.
        EXPECT_EQ(from_unix_seconds(seconds, t->utc_offset_minutes), *t) << text;
    }
}

TEST(DateTime, AddingSecondsCrossesDaysMonthsAndYears) {
    struct Case {
        LocalDateTime from;
        std::int64_t seconds;
        LocalDateTime to;
    };
    // The same 86400 seconds lead from 28 February to the 29th in 2024 but to 1 March in 2026, and
    // the offset stays as it was. INT64_MAX added to a start after 1970 would overflow, so the
    // limit has to apply before the sum is formed.
    const Case cases[] = {
        {at(2026, 12, 31, 23, 59, 59), 1, at(2027, 1, 1, 0, 0, 0)},
        {at(2024, 2, 28, 12, 0, 0), 86400, at(2024, 2, 29, 12, 0, 0)},
        {at(2026, 2, 28, 12, 0, 0), 86400, at(2026, 3, 1, 12, 0, 0)},
        {at(2026, 3, 1, 0, 0, 0, 60), -1, at(2026, 2, 28, 23, 59, 59, 60)},
        {at(2026, 12, 22, 10, 0, 0), 30 * 3600, at(2026, 12, 23, 16, 0, 0)},
        // Beyond the four-digit years the date stays at the edge instead of wrapping.
        {at(9999, 12, 31, 23, 0, 0), 7200, at(9999, 12, 31, 23, 59, 59)},
        {at(1, 1, 1, 1, 0, 0), -7200, at(1, 1, 1, 0, 0, 0)},
        {at(2026, 1, 1, 0, 0, 0), INT64_MAX, at(9999, 12, 31, 23, 59, 59)},
        {at(2026, 1, 1, 0, 0, 0), INT64_MIN, at(1, 1, 1, 0, 0, 0)},
    };
    for (const auto& c : cases) EXPECT_EQ(add_seconds(c.from, c.seconds), c.to) << format_iso8601(c.from) << " + " << c.seconds;
}

// Reading twice shows that now itself moves nothing. The step of 90000 seconds is 25 hours, hence
// the next day at 11:00.
TEST(FixedClock, StartsAtTheGivenTimeAndMovesOnlyWhenAdvanced) {
    auto clock = FixedClock::from_iso8601("2026-12-22T10:00:00");
    ASSERT_TRUE(clock);
    EXPECT_EQ(clock->now(), at(2026, 12, 22, 10, 0, 0));
    EXPECT_EQ(clock->now(), at(2026, 12, 22, 10, 0, 0));
    clock->advance(86400.0 + 3600.0);
    EXPECT_EQ(clock->now(), at(2026, 12, 23, 11, 0, 0));
    EXPECT_EQ(FixedClock::from_iso8601("2026-12-22"), std::nullopt);
}

TEST(FixedClock, FrameTimesAddUpToWholeSeconds) {
    FixedClock clock(at(2026, 12, 31, 23, 59, 59, 60));
    // Each step is less than a second, so the clock must keep the fraction between calls. 1/60 has
    // no exact binary form, yet the sixtieth frame must still complete the second.
    for (int frame = 0; frame < 59; ++frame) clock.advance(1.0 / 60.0);
    EXPECT_EQ(clock.now(), at(2026, 12, 31, 23, 59, 59, 60));
    clock.advance(1.0 / 60.0);
    EXPECT_EQ(clock.now(), at(2027, 1, 1, 0, 0, 0, 60));
}

TEST(FixedClock, NeverRunsBack) {
    FixedClock clock(at(2026, 12, 22, 10, 0, 0));
    // NaN compares false with everything, so a check for values at or below zero would not stop
    // it. Only advance is held to this; set may go back, as the last lines show.
    for (double bad : {-1.0, 0.0, double(NAN), double(INFINITY), -double(INFINITY)}) clock.advance(bad);
    EXPECT_EQ(clock.now(), at(2026, 12, 22, 10, 0, 0));
    clock.set(at(2020, 1, 1, 0, 0, 0));
    EXPECT_EQ(clock.now(), at(2020, 1, 1, 0, 0, 0));
}

// Sets TZ for one test and puts the old value back.
class TimeZone {
public:
    explicit TimeZone(const char* tz) {
        // Copied into a string because the pointer from getenv may not survive the setenv below.
        // tzset then makes the C library read the new zone.
        if (const char* old = std::getenv("TZ")) old_ = old;
        setenv("TZ", tz, 1);
        tzset();
    }
    ~TimeZone() {
        if (old_) setenv("TZ", old_->c_str(), 1);
        else unsetenv("TZ");
        tzset();
    }

private:
    // Empty when TZ was not set at all, which is not the same as TZ set to an empty text; the
    // destructor then removes the variable.
    std::optional<std::string> old_;
};

TEST(SystemClock, GivesTheInstantWithTheZonesOffset) {
    // POSIX zone texts count hours west of UTC, the reverse of the offset here: -5:30 means 330
    // minutes ahead and 3 means 180 behind.
    const std::pair<const char*, int> zones[] = {{"UTC0", 0}, {"<+0530>-5:30", 330}, {"<-03>3", -180}};
    for (const auto& [tz, offset] : zones) {
        TimeZone zone(tz);
        // The readings before and after bracket the clock's own, so the test holds even if a
        // second ticks over in between.
        std::time_t before = std::time(nullptr);
        LocalDateTime now = SystemClock().now();
        std::time_t after = std::time(nullptr);
        EXPECT_EQ(now.utc_offset_minutes, offset) << tz;
        EXPECT_GE(to_unix_seconds(now), before) << tz;
        EXPECT_LE(to_unix_seconds(now), after) << tz;
    }
}

}  // namespace
}  // namespace qs::platform
