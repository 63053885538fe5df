#pragma once
// The operating system's local time, with the offset of its current time zone.

#include "platform/clock.h"

namespace qs::platform {

class SystemClock final : public Clock {
public:
    LocalDateTime now() const override;
};

}  // namespace qs::platform
