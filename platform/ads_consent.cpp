/*
 * Reads the stored integer as yes, no or unanswered; a 2, say, counts as unanswered.
 */
#include "platform/ads_consent.h"

namespace qs::platform {

std::optional<bool> AdsConsent::choice() const {
    auto stored = store_.get_int(key);
    if (!stored || (*stored != 0 && *stored != 1)) return std::nullopt;
    return *stored == 1;
}

}  // namespace qs::platform
