#pragma once
// The device's local date and time. Game code reads it through this interface so
// that tests and scripted runs (--clock) can fix it.

#include "platform/date_time.h"

namespace qs::platform {

class Clock {
public:
    virtual ~Clock() = default;
    virtual LocalDateTime now() const = 0;
};

}  // namespace qs::platform
