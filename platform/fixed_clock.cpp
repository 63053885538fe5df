#include "platform/fixed_clock.h"

#include <algorithm>
#include <cmath>

namespace qs::platform {

std::optional<FixedClock> FixedClock::from_iso8601(std::string_view text) {
    auto start = parse_iso8601(text);
    if (!start) return std::nullopt;
    return FixedClock(*start);
}

LocalDateTime FixedClock::now() const {
    return from_unix_seconds(start_unix_ + elapsed_ns_ / 1'000'000'000LL, utc_offset_minutes_);
}

void FixedClock::set(const LocalDateTime& time) {
    start_unix_ = to_unix_seconds(time);
    utc_offset_minutes_ = time.utc_offset_minutes;
    elapsed_ns_ = 0;
}

void FixedClock::advance(double seconds) {
    // Counted in whole nanoseconds: summing frame times as doubles can leave 60 frames
    // of 1/60 s a hair short of the second they make.
    if (!(seconds > 0.0) || !std::isfinite(seconds)) return;
    constexpr double max_step = 1e9;  // about 31 years in one call; more is a caller's bug
    elapsed_ns_ += static_cast<std::int64_t>(std::llround(std::min(seconds, max_step) * 1e9));
}

}  // namespace qs::platform
