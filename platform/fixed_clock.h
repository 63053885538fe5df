#pragma once
// A clock that shows a chosen time and moves only when told: tests and scripted runs
// set it from an ISO 8601 text and advance it by the game's frame time, so a run
// replays the same calendar every time.

#include <cstdint>
#include <optional>
#include <string_view>

#include "platform/clock.h"

namespace qs::platform {

class FixedClock final : public Clock {
public:
    explicit FixedClock(const LocalDateTime& start) { set(start); }
    // nullopt when the text is not a date and time parse_iso8601 takes.
    static std::optional<FixedClock> from_iso8601(std::string_view text);

    LocalDateTime now() const override;
    void set(const LocalDateTime& time);
    // Game seconds; fractions add up, so 60 frames of 1/60 s make one second.
    // Negative or non-finite amounts are ignored: the clock never runs back.
    void advance(double seconds);

private:
    std::int64_t start_unix_ = 0;
    int utc_offset_minutes_ = 0;
    std::int64_t elapsed_ns_ = 0;
};

}  // namespace qs::platform
