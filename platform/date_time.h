#pragma once
// A wall-clock date and time as the device shows it, with the offset from UTC that
// was in force, so that two readings can be compared across a time-zone change and
// written out so they read back exactly.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace qs::platform {

struct LocalDateTime {
    int year = 1970;             ///< [1, 9999]
    int month = 1;               ///< [1, 12]
    int day = 1;                 ///< [1, days in the month]
    int hour = 0;                ///< [0, 23]
    int minute = 0;              ///< [0, 59]
    int second = 0;              ///< [0, 59]
    int utc_offset_minutes = 0;  ///< Local time minus UTC. [min, -1439..1439]

    friend bool operator==(const LocalDateTime&, const LocalDateTime&) = default;
};

// "2026-12-22T10:00:00", optionally with fractional seconds (dropped) and an offset
// ("Z", "+01:00", "-0530"); without an offset the time counts as UTC. A space may
// stand for the T. Anything else, or a date that does not exist, gives nullopt.
std::optional<LocalDateTime> parse_iso8601(std::string_view text);

// "2026-12-22T10:00:00+00:00": always with the offset, so parse_iso8601 gives the
// same value back.
std::string format_iso8601(const LocalDateTime& time);

// Seconds since 1970-01-01T00:00:00Z of that instant.
std::int64_t to_unix_seconds(const LocalDateTime& time);
// The same instant seen at the given offset. Years outside [1, 9999] are clamped.
LocalDateTime from_unix_seconds(std::int64_t seconds, int utc_offset_minutes);
// Keeps the offset: a clock that runs on does not change time zone.
LocalDateTime add_seconds(const LocalDateTime& time, std::int64_t seconds);

}  // namespace qs::platform
