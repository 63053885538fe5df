/*
 * Converts between ISO 8601 text, calendar fields with a UTC offset, and Unix seconds. Parsing
 * walks the text with one shared position that the small helpers move forward, and checks the
 * calendar only once all the fields are read. Arithmetic goes through Unix seconds and back, so
 * carries across days, months and leap years are left to std::chrono.
 */
#include "platform/date_time.h"

#include <algorithm>
#include <chrono>
#include <cstdio>

namespace qs::platform {
namespace {

using namespace std::chrono;

// Reads exactly n digits at pos.
bool digits(std::string_view text, std::size_t& pos, int n, int& out) {
    // Checked up front, so the loop cannot read past the end. The position and the output change
    // only if all n digits are there.
    if (pos + static_cast<std::size_t>(n) > text.size()) return false;
    int value = 0;
    for (int i = 0; i < n; ++i) {
        char c = text[pos + static_cast<std::size_t>(i)];
        if (c < '0' || c > '9') return false;
        value = value * 10 + (c - '0');
    }
    pos += static_cast<std::size_t>(n);
    out = value;
    return true;
}

bool expect(std::string_view text, std::size_t& pos, char c) {
    if (pos >= text.size() || text[pos] != c) return false;
    ++pos;
    return true;
}

// Having no offset at all is valid and means UTC. The colon is optional: "-0530" and "-05:30" both
// give -(5 * 60 + 30) = -330.
bool parse_offset(std::string_view text, std::size_t& pos, int& minutes) {
    if (pos == text.size()) {
        minutes = 0;
        return true;
    }
    if (text[pos] == 'Z') {
        ++pos;
        minutes = 0;
        return true;
    }
    int sign = text[pos] == '+' ? 1 : text[pos] == '-' ? -1 : 0;
    if (sign == 0) return false;
    ++pos;
    int h = 0, m = 0;
    if (!digits(text, pos, 2, h)) return false;
    if (pos < text.size() && text[pos] == ':') ++pos;
    if (!digits(text, pos, 2, m)) return false;
    if (h > 23 || m > 59) return false;
    minutes = sign * (h * 60 + m);
    return true;
}

}  // namespace

std::optional<LocalDateTime> parse_iso8601(std::string_view text) {
    LocalDateTime t;
    std::size_t pos = 0;
    if (!digits(text, pos, 4, t.year) || !expect(text, pos, '-') || !digits(text, pos, 2, t.month) ||
        !expect(text, pos, '-') || !digits(text, pos, 2, t.day))
        return std::nullopt;
    if (pos >= text.size() || (text[pos] != 'T' && text[pos] != ' ')) return std::nullopt;
    ++pos;
    if (!digits(text, pos, 2, t.hour) || !expect(text, pos, ':') || !digits(text, pos, 2, t.minute) ||
        !expect(text, pos, ':') || !digits(text, pos, 2, t.second))
        return std::nullopt;
    if (pos < text.size() && text[pos] == '.') {
        // Fractional digits are skipped, not rounded, but a point must have at least one digit
        // after it.
        std::size_t start = ++pos;
        while (pos < text.size() && text[pos] >= '0' && text[pos] <= '9') ++pos;
        if (pos == start) return std::nullopt;
    }
    // Text left over after the offset makes the whole input invalid.
    if (!parse_offset(text, pos, t.utc_offset_minutes) || pos != text.size()) return std::nullopt;

    year_month_day date{year{t.year}, month{static_cast<unsigned>(t.month)}, day{static_cast<unsigned>(t.day)}};
    // The date check refuses days such as February 30. Year 0 needs its own test because
    // std::chrono accepts it, and a leap second written as 60 is refused.
    if (t.year < 1 || !date.ok() || t.hour > 23 || t.minute > 59 || t.second > 59) return std::nullopt;
    return t;
}

std::string format_iso8601(const LocalDateTime& t) {
    int offset = t.utc_offset_minutes;
    // The sign is taken off before dividing. For -30 minutes the hour part is 0, which would lose
    // the minus; this way it prints "-00:30".
    char sign = offset < 0 ? '-' : '+';
    offset = offset < 0 ? -offset : offset;
    char buf[40];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:%02d%c%02d:%02d", t.year, t.month, t.day, t.hour, t.minute,
                  t.second, sign, offset / 60, offset % 60);
    return buf;
}

std::int64_t to_unix_seconds(const LocalDateTime& t) {
    sys_days date{year{t.year} / month{static_cast<unsigned>(t.month)} / day{static_cast<unsigned>(t.day)}};
    std::int64_t local = date.time_since_epoch().count() * 86400LL + t.hour * 3600LL + t.minute * 60LL + t.second;
    // Local time runs ahead of UTC by the offset, so the offset is subtracted:
    // 1970-01-02T01:00:00+01:00 gives 86400 + 3600 - 3600 = 86400.
    return local - t.utc_offset_minutes * 60LL;
}

LocalDateTime from_unix_seconds(std::int64_t seconds, int utc_offset_minutes) {
    // The limits of a four-digit year, so formatting always gives what parsing takes.
    constexpr std::int64_t first = -62135596800LL;  // 0001-01-01T00:00:00Z
    constexpr std::int64_t last = 253402300799LL;   // 9999-12-31T23:59:59Z
    // The clamp applies to the local time, after the offset is added, since it is the local year
    // that must stay within four digits.
    std::int64_t local = std::clamp<std::int64_t>(seconds + utc_offset_minutes * std::int64_t{60}, first, last);
    sys_seconds tp{std::chrono::seconds{local}};
    // Rounding down, not towards zero, keeps the time of day non-negative before 1970: -1 falls on
    // 1969-12-31 with 86399 seconds left, which is 23:59:59.
    sys_days date = floor<days>(tp);
    year_month_day ymd{date};
    hh_mm_ss hms{tp - date};
    LocalDateTime t;
    t.year = static_cast<int>(ymd.year());
    t.month = static_cast<int>(static_cast<unsigned>(ymd.month()));
    t.day = static_cast<int>(static_cast<unsigned>(ymd.day()));
    t.hour = static_cast<int>(hms.hours().count());
    t.minute = static_cast<int>(hms.minutes().count());
    t.second = static_cast<int>(hms.seconds().count());
    t.utc_offset_minutes = utc_offset_minutes;
    return t;
}

LocalDateTime add_seconds(const LocalDateTime& time, std::int64_t seconds) {
    // Far beyond the year range either way, and far from overflowing the sum.
    constexpr std::int64_t reach = 1'000'000'000'000'000LL;
    seconds = std::clamp(seconds, -reach, reach);
    // The offset cancels out on the round trip, so 23:59:50 plus 20 seconds reads 00:00:10 on the
    // next day.
    return from_unix_seconds(to_unix_seconds(time) + seconds, time.utc_offset_minutes);
}

}  // namespace qs::platform
