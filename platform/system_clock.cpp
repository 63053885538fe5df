#include "platform/system_clock.h"

#include <ctime>

namespace qs::platform {

LocalDateTime SystemClock::now() const {
    std::time_t seconds = std::time(nullptr);
    std::tm local{};
    localtime_r(&seconds, &local);
    // Built from the instant and the zone's offset rather than from the broken-down
    // fields, so a leap second (tm_sec 60) cannot give a time that does not parse.
    return from_unix_seconds(static_cast<std::int64_t>(seconds), static_cast<int>(local.tm_gmtoff / 60));
}

}  // namespace qs::platform
